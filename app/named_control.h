// Gives a control its name (and, for a member of a control array, its index), so that the language files
// and the program find it.
#pragma once

#include <QString>

#include "platform/forms.h"

namespace dunel {

template <class Control>
Control* Named(Control* control, const char* name, int index = -1) {
    control->setObjectName(QString::fromLatin1(name));
    if (index >= 0) SetControlIndex(control, index);
    return control;
}

}  // namespace dunel
