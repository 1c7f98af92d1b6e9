// The message service over QMessageBox: the window a user sees.
#pragma once

#include "platform/message_service.h"

namespace dunel {

class QtMessageBoxService : public MessageService {
public:
    MessageAnswer Show(const Message& message) override;
};

// The program's title, used when a message names none.
inline constexpr const char* kProgramTitle = "Dunel";

}  // namespace dunel
