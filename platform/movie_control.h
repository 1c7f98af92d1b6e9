// The movie control: a Qt Quick scene in a widget, driven the way the windows drive their movies.
//
// - LoadMovie(0, path) loads a scene file (.qml); "\" in the path is a separator and a name that is not
//   found exactly is looked up without regard to case. A missing or broken file leaves the control
//   empty and reports nothing to the user (a broken scene writes its errors to the debug output).
// - SetVariable("_root.a.b", text) writes the property b of the object a of the scene's root; a is a
//   property of the root that holds an object, or else the root's descendant whose objectName is a.
//   "x" and "_root.x" are the root's own property x. A variable the scene does not define is ignored.
//   Scene properties cannot begin with a capital, so "_root.ArabicMonth" is written to "arabicMonth"
//   when the scene has no property of the exact name.
//   Values arrive as text: scenes declare their variables as string properties (a real property
//   would take "12.5" but not the "12,5" of a German number format).
// - Play() restarts the scene: it calls the root's function play() when the scene has one, otherwise it
//   restarts every top-level animation of the scene.
// - The scene sends commands through its root's signal fscommand(string command, string args); they
//   arrive as the FSCommand signal.
// - GuardContextMenu(true) swallows right clicks and the menu key before they reach the scene.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QQuickWidget;
class QQuickItem;

namespace dunel {

class MovieControl : public QWidget {
    Q_OBJECT
public:
    // How the scene fits the control: NoScale keeps the scene's own size at the top left; ExactFit
    // stretches the scene's root to the control's size.
    enum class ScaleMode { NoScale, ExactFit };

    explicit MovieControl(QWidget* parent = nullptr);
    ~MovieControl() override;

    void SetScaleMode(ScaleMode mode);
    void LoadMovie(int layer, const QString& path);
    void SetVariable(const QString& name, const QString& value);
    void Play();
    void GuardContextMenu(bool on);

    // The loaded scene's root item, or nullptr when the control is empty.
    QQuickItem* Root() const;
    // The window that draws the scene: the context-menu guard sits on it.
    QWidget* PlayerWindow() const;

signals:
    void FSCommand(const QString& command, const QString& args);

private slots:
    void OnSceneCommand(const QString& command, const QString& args);

private:
    void Unload();

    QQuickWidget* view_ = nullptr;
    QObject* guard_ = nullptr;
    ScaleMode scaleMode_ = ScaleMode::NoScale;
};

// Scenes draw with the software renderer where no OpenGL is at hand (the offscreen and minimal
// platforms, or QT_QUICK_BACKEND=software). Called by the control before its first scene.
void ChooseSceneRenderer();

}  // namespace dunel
