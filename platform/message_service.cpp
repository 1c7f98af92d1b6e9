/*
 * Keeps one global pointer to the installed service and falls back to a static standard-error
 * printer when none is set. Each recorder saves the pointer it replaces and restores it when
 * destroyed, so nested recorders must end in reverse order.
 */
#include "platform/message_service.h"

#include <iostream>

namespace dunel {

namespace {

class StandardErrorMessages : public MessageService {
public:
    MessageAnswer Show(const Message& message) override {
        // Only the title and the text are printed; icon and buttons are ignored and the answer is
        // always Ok.
        std::cerr << (message.title.empty() ? "Dunel" : message.title) << ": " << message.text << '\n';
        return MessageAnswer::Ok;
    }
};

StandardErrorMessages fallbackService;
MessageService* currentService = nullptr;

}  // namespace

MessageService& Messages() { return currentService ? *currentService : fallbackService; }

void SetMessageService(MessageService* service) { currentService = service; }

MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) {
    return Messages().Show(Message{text, title, icon, MessageButtons::Ok});
}

RecordingMessageService::RecordingMessageService() : previous_(currentService) { SetMessageService(this); }

RecordingMessageService::~RecordingMessageService() { SetMessageService(previous_); }

MessageAnswer RecordingMessageService::Show(const Message& message) {
    shown.push_back(message);
    return answer;
}

}  // namespace dunel
