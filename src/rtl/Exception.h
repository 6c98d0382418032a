#pragma once

#include <exception>
#include <string>

// The one error object of the system: HelpContext is the message number, Message its
// '|'-separated parameters (with number 0, the text itself). Thrown by value, caught by reference.
class Exception : public std::exception {
public:
    explicit Exception(std::string message, int helpContext = 0)
        : Message(std::move(message)), HelpContext(helpContext) {}
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
    int HelpContext;
};
