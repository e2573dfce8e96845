#pragma once
// What the shared top bar's chat button asks of the chat: whether anything is unread, and to open the chat window.
// The chat model provides it, so that the kit knows no feature.
namespace nf {

class ChatButtonSource {
public:
    virtual ~ChatButtonSource() = default;
    virtual bool hasNewChat() const = 0;
    virtual void openChat() = 0;
};

}  // namespace nf
