/*
 * Hosts a QML scene in a QQuickWidget loaded from a resolved file path, and links the scene root's
 * fscommand signal, when the root declares one, to this widget's FSCommand through OnSceneCommand.
 * SetVariable writes a property reached by a dotted path from the root, and Play starts the scene
 * through its play() method or its free-standing animations. GuardContextMenu adds or removes an
 * event filter that swallows right clicks. The constructor calls ChooseSceneRenderer first, since
 * Qt needs the graphics API chosen before any Quick window exists.
 */
#include "platform/movie_control.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QVBoxLayout>

#include "platform/resolve_path.h"

namespace dunel {

namespace {

// Swallows right clicks and the context-menu key on the player window.
class ContextMenuGuard : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true consumes the event, so the view never sees it; every other event passes on to
    // the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
                break;
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu) return true;
                break;
            case QEvent::ContextMenu: return true;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Matched by class name, which takes in every type derived from QQuickAbstractAnimation.
bool IsAnimation(const QObject* object) { return object && object->inherits("QQuickAbstractAnimation"); }

}  // namespace

// Runs once per process; only the offscreen and minimal platforms get the software renderer, and
// elsewhere Qt's default stays.
void ChooseSceneRenderer() {
    static bool chosen = false;
    if (chosen) return;
    chosen = true;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

MovieControl::MovieControl(QWidget* parent) : QWidget(parent) {
    ChooseSceneRenderer();
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QQuickWidget(this);
    // By default the view takes the scene root's size and sits at the top left.
    view_->setResizeMode(QQuickWidget::SizeViewToRootObject);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(view_, 0, Qt::AlignLeft | Qt::AlignTop);
}

MovieControl::~MovieControl() = default;

void MovieControl::SetScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    auto layout = static_cast<QVBoxLayout*>(this->layout());
    // ExactFit sizes the root to the view and drops the alignment so that the view fills the
    // layout; any other mode brings back the defaults.
    if (mode == ScaleMode::ExactFit) {
        view_->setResizeMode(QQuickWidget::SizeRootObjectToView);
        layout->setAlignment(view_, Qt::Alignment());
    } else {
        view_->setResizeMode(QQuickWidget::SizeViewToRootObject);
        layout->setAlignment(view_, Qt::AlignLeft | Qt::AlignTop);
    }
}

void MovieControl::Unload() {
    // The root's links to this widget are cut before the source is cleared, so a scene being torn
    // down cannot emit FSCommand.
    if (QQuickItem* root = Root()) disconnect(root, nullptr, this, nullptr);
    view_->setSource(QUrl());
}

void MovieControl::LoadMovie(int layer, const QString& path) {
    if (layer != 0) return;  // only the base layer is used
    Unload();
    const QString file = QString::fromStdString(ResolvePath(path.toStdString()));
    // Unload has already run, so a missing file leaves the control empty.
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;
    view_->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    // The status is checked right after setSource; on Error each QML error is logged and the scene
    // is unloaded.
    if (view_->status() == QQuickWidget::Error) {
        for (const QQmlError& error : view_->errors()) qWarning("movie: %s", qPrintable(error.toString()));
        Unload();
        return;
    }
    QQuickItem* root = Root();
    if (!root) return;
    // The signal exists only in the scene's QML, so it is found and linked by signature; a scene
    // without it is shown but sends no commands.
    const int signal = root->metaObject()->indexOfSignal("fscommand(QString,QString)");
    if (signal >= 0) {
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("OnSceneCommand(QString,QString)"));
        connect(root, root->metaObject()->method(signal), this, slot);
    }
}

QQuickItem* MovieControl::Root() const { return view_->rootObject(); }

QWidget* MovieControl::PlayerWindow() const { return view_; }

void MovieControl::SetVariable(const QString& name, const QString& value) {
    QObject* target = Root();
    if (!target) return;
    QStringList path = name.split(u'.');
    // A leading "_root" is dropped: "_root.clock.hour" walks to "clock" and writes "hour".
    if (!path.isEmpty() && path.front() == QLatin1String("_root")) path.removeFirst();
    if (path.isEmpty() || path.back().isEmpty()) return;
    const QString property = path.takeLast();
    for (const QString& step : path) {
        // Each step is read first as a property holding an object, then sought as a child by
        // object name; a step found by neither ends the call silently.
        QObject* next = QQmlProperty::read(target, step).value<QObject*>();
        if (!next) next = target->findChild<QObject*>(step);
        if (!next) return;
        target = next;
    }
    QQmlProperty slot(target, property);
    // A scene's property cannot begin with a capital: "ArabicMonth" lands in "arabicMonth".
    if (!slot.isValid() && property.front().isUpper()) {
        QString lowered = property;
        lowered[0] = lowered[0].toLower();
        slot = QQmlProperty(target, lowered);
    }
    // The value is written as a string for QQmlProperty to convert; anything that is not a
    // writable property is skipped.
    if (slot.isValid() && slot.isWritable() && slot.isProperty()) slot.write(value);
}

void MovieControl::Play() {
    QQuickItem* root = Root();
    if (!root) return;
    // A play() method on the root takes precedence over restarting animations one by one.
    if (root->metaObject()->indexOfMethod("play()") >= 0) {
        QMetaObject::invokeMethod(root, "play");
        return;
    }
    for (QObject* object : root->findChildren<QObject*>()) {
        if (!IsAnimation(object)) continue;
        QObject* parent = object->parent();
        // Members of a group, Behavior and transition animations are run by their owners.
        if (IsAnimation(parent) || (parent && (parent->inherits("QQuickBehavior") || parent->inherits("QQuickTransition"))))
            continue;
        // restart, not start, so an animation already running begins again from its start.
        QMetaObject::invokeMethod(object, "restart");
    }
}

void MovieControl::GuardContextMenu(bool on) {
    // Switching on twice or off twice does nothing the second time.
    if (on && !guard_) {
        guard_ = new ContextMenuGuard(this);
        view_->installEventFilter(guard_);
    } else if (!on && guard_) {
        view_->removeEventFilter(guard_);
        delete guard_;
        guard_ = nullptr;
    }
}

// Passes the scene's command and arguments on unchanged.
void MovieControl::OnSceneCommand(const QString& command, const QString& args) { emit FSCommand(command, args); }

}  // namespace dunel
