/*
 * Plays back queued replies in place of showing dialogs. Each request is first recorded, then
 * matched against the front of a single queue shared by messages, files and colours; a reply of
 * the wrong kind isn't skipped. Hosts nest like a stack, each remembering the scripted host before
 * it, so they must be destroyed in reverse order of construction.
 */
#include "platform/dialogs/ScriptedDialogHost.h"

namespace dialogs {
namespace {

DialogHost* installed = nullptr;

Answer closedAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::Ok:
        break;
    }
    return Answer::Ok;
}

} // namespace

ScriptedDialogHost::ScriptedDialogHost()
    : previous_(installed)
{
    installed = this;
    setHost(this);
}

ScriptedDialogHost::~ScriptedDialogHost()
{
    installed = previous_;
    setHost(previous_);
}

ScriptedDialogHost& ScriptedDialogHost::answer(Answer answer)
{
    replies_.push_back({answer, {}});
    return *this;
}

ScriptedDialogHost& ScriptedDialogHost::chooseFile(const QString& path)
{
    // The optional is part of the reply: one holding a path means chosen, an empty one means
    // cancelled. Its type also marks the reply as meant for a file dialog.
    replies_.push_back({std::optional<QString>(path), {}});
    return *this;
}

ScriptedDialogHost& ScriptedDialogHost::cancelFile()
{
    replies_.push_back({std::optional<QString>(), {}});
    return *this;
}

ScriptedDialogHost& ScriptedDialogHost::chooseColor(const QColor& color)
{
    replies_.push_back({std::optional<QColor>(color), {}});
    return *this;
}

ScriptedDialogHost& ScriptedDialogHost::cancelColor()
{
    replies_.push_back({std::optional<QColor>(), {}});
    return *this;
}

ScriptedDialogHost& ScriptedDialogHost::whileOpen(std::function<void()> action)
{
    // The action is attached to the last queued reply, so it must follow the call that queues it;
    // with an empty queue it is dropped.
    if (!replies_.empty())
        replies_.back().whileOpen = std::move(action);
    return *this;
}

template <typename T>
std::optional<T> ScriptedDialogHost::take()
{
    // A mismatched reply stays at the front, so it still blocks the queue until a request of its
    // kind arrives.
    if (replies_.empty() || !std::holds_alternative<T>(replies_.front().value)) {
        ++unexpected_;
        return std::nullopt;
    }
    // The reply leaves the queue before its action runs, so a dialog opened by that action takes
    // the next reply and not this one again.
    Reply reply = std::move(replies_.front());
    replies_.pop_front();
    if (reply.whileOpen)
        reply.whileOpen();
    return std::get<T>(reply.value);
}

Answer ScriptedDialogHost::message(const MessageBox& box)
{
    requests_.emplace_back(box);
    return take<Answer>().value_or(closedAnswer(box.buttons));
}

std::optional<QString> ScriptedDialogHost::file(const FileDialog& dialog)
{
    requests_.emplace_back(dialog);
    // The outer optional is empty when no reply fitted, the inner one when cancelling was
    // scripted. Both reach the caller as nothing; only the first raises the unexpected count.
    return take<std::optional<QString>>().value_or(std::nullopt);
}

std::optional<QColor> ScriptedDialogHost::color(const ColorDialog& dialog)
{
    requests_.emplace_back(dialog);
    return take<std::optional<QColor>>().value_or(std::nullopt);
}

std::vector<MessageBox> ScriptedDialogHost::messages() const
{
    std::vector<MessageBox> out;
    for (const Request& r : requests_)
        if (const auto* m = std::get_if<MessageBox>(&r))
            out.push_back(*m);
    return out;
}

std::vector<FileDialog> ScriptedDialogHost::fileDialogs() const
{
    std::vector<FileDialog> out;
    for (const Request& r : requests_)
        if (const auto* f = std::get_if<FileDialog>(&r))
            out.push_back(*f);
    return out;
}

std::vector<ColorDialog> ScriptedDialogHost::colorDialogs() const
{
    std::vector<ColorDialog> out;
    for (const Request& r : requests_)
        if (const auto* c = std::get_if<ColorDialog>(&r))
            out.push_back(*c);
    return out;
}

void ScriptedDialogHost::clear()
{
    replies_.clear();
    requests_.clear();
    unexpected_ = 0;
}

} // namespace dialogs
