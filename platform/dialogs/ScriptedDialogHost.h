#pragma once

#include "platform/dialogs/DialogHost.h"

#include <deque>
#include <functional>
#include <variant>
#include <vector>

namespace dialogs {

// A host for tests: answers from a script, in order, and records every request.
// A request with no scripted reply left, or with a reply of another kind, is
// answered as if the user closed the dialog and counted in unexpected().
class ScriptedDialogHost : public DialogHost {
public:
    using Request = std::variant<MessageBox, FileDialog, ColorDialog>;

    ScriptedDialogHost();  // installs itself
    ~ScriptedDialogHost() override; // restores the host it replaced

    // Script: each call queues the reply to the next request of that kind.
    ScriptedDialogHost& answer(Answer answer);
    ScriptedDialogHost& chooseFile(const QString& path);
    ScriptedDialogHost& cancelFile();
    ScriptedDialogHost& chooseColor(const QColor& color);
    ScriptedDialogHost& cancelColor();
    // Runs while the dialog of the most recently queued reply is open.
    ScriptedDialogHost& whileOpen(std::function<void()> action);

    Answer message(const MessageBox& box) override;
    std::optional<QString> file(const FileDialog& dialog) override;
    std::optional<QColor> color(const ColorDialog& dialog) override;

    const std::vector<Request>& requests() const { return requests_; }
    std::vector<MessageBox> messages() const;
    std::vector<FileDialog> fileDialogs() const;
    std::vector<ColorDialog> colorDialogs() const;
    int unexpected() const { return unexpected_; }
    size_t pending() const { return replies_.size(); }
    void clear();

private:
    struct Reply {
        std::variant<Answer, std::optional<QString>, std::optional<QColor>> value;
        std::function<void()> whileOpen;
    };

    template <typename T>
    std::optional<T> take();

    std::deque<Reply> replies_;
    std::vector<Request> requests_;
    int unexpected_ = 0;
    DialogHost* previous_ = nullptr;
};

} // namespace dialogs
