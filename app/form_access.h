// The forms toolkit's rule for windows: touching a window that is not loaded loads it, hidden, and runs
// its load handler first; unloading runs its unload handler and destroys it. Each window class has one
// slot; Forms::Get<frmMain>() (or the window's own accessor, Forms::frmMain()) loads on first touch.
//
// A window class offers `void Form_Load()` and may offer `void Form_Unload()`. The slot holds the window
// before Form_Load runs, so a load handler that reaches its own window (directly or through others)
// finds it loaded, as the toolkit does.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace dunel::Forms {

class SlotBase {
public:
    virtual ~SlotBase() = default;
    virtual void Unload(bool immediately) = 0;
    virtual QWidget* LoadedWindow() const = 0;
};

// Every slot in the order of its first use; UnloadAll empties them backwards.
std::vector<SlotBase*>& AllSlots();

// Notes a window unloaded with its deletion left to the event loop, for UnloadAll.
void AwaitDeletion(QWidget* window);

template <class Form>
class Slot : public SlotBase {
public:
    Slot() { AllSlots().push_back(this); }

    Form& Get() {
        if (!form_) {
            form_ = new Form();
            form_->Form_Load();
        }
        return *form_;
    }
    Form* Loaded() const { return form_.data(); }
    QWidget* LoadedWindow() const override { return form_.data(); }

    // The window is gone from the slot at once; it is deleted after the current event unless
    // `immediately` (a handler of the window itself may still be running).
    void Unload(bool immediately) override {
        Form* form = form_.data();
        if (!form) return;
        form_ = nullptr;
        if constexpr (requires { form->Form_Unload(); }) form->Form_Unload();
        form->hide();
        if (immediately) {
            delete form;
        } else {
            form->deleteLater();
            AwaitDeletion(form);
        }
    }

private:
    QPointer<Form> form_;
};

template <class Form>
Slot<Form>& SlotOf() {
    static Slot<Form> slot;
    return slot;
}

template <class Form>
Form& Get() {
    return SlotOf<Form>().Get();
}

// The window when it is loaded; never loads it.
template <class Form>
Form* Loaded() {
    return SlotOf<Form>().Loaded();
}

template <class Form>
void Unload() {
    SlotOf<Form>().Unload(false);
}

// Unloads the window from the slot that holds it, as Unload<Form> does; false when no slot holds it.
bool UnloadWindow(const QWidget* window);

// Unloads and destroys every loaded window, the first loaded last, and the windows unloaded before that
// still wait for deletion (tests start again from nothing).
void UnloadAll();

}  // namespace dunel::Forms
