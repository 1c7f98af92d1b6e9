// Message boxes. The program shows them through one replaceable service, so that tests record the
// messages instead of blocking on a modal box.
#pragma once

#include <string>
#include <vector>

namespace dunel {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
// The answers keep the run time's numbers, which callers compare against.
enum class MessageAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Message {
    std::string text;   // UTF-8; "\r\n" and "\n" both break lines
    std::string title;  // empty: the program's title
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer Show(const Message& message) = 0;
};

// The service in use. Until one is installed, messages go to standard error and answer Ok.
MessageService& Messages();
// Installs a service (not owned); nullptr goes back to standard error.
void SetMessageService(MessageService* service);

// Shows text with an OK button: the common case.
MessageAnswer ShowMessage(const std::string& text, MessageIcon icon = MessageIcon::None,
                          const std::string& title = {});

// Records every message and answers with a preset answer. Installs itself while it lives.
class RecordingMessageService : public MessageService {
public:
    RecordingMessageService();
    ~RecordingMessageService() override;
    RecordingMessageService(const RecordingMessageService&) = delete;
    RecordingMessageService& operator=(const RecordingMessageService&) = delete;

    MessageAnswer Show(const Message& message) override;

    std::vector<Message> shown;
    MessageAnswer answer = MessageAnswer::Ok;

private:
    MessageService* previous_;
};

}  // namespace dunel
