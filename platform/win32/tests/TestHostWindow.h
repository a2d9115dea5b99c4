#pragma once

// A window hosted the way the forms layer hosts a form: the widget gets an HWND whose
// own procedure turns menu commands into event procedures, Qt events are sent in as
// messages, and the widget paints its back buffer.

#include "platform/win32/Window.h"

#include <QAction>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace win32::testing {

using MessageLog = std::vector<std::string>;

inline std::string messageName(UINT message)
{
    switch (message) {
    case WM_WININICHANGE:
        return "WM_WININICHANGE";
    case WM_MEASUREITEM:
        return "WM_MEASUREITEM";
    case WM_COMMAND:
        return "WM_COMMAND";
    case WM_SYSCOMMAND:
        return "WM_SYSCOMMAND";
    case WM_MENUSELECT:
        return "WM_MENUSELECT";
    default:
        return std::to_string(message);
    }
}

class TestHostWindow : public QWidget {
public:
    // The host's own procedure answers this for every message it handles.
    static constexpr LRESULT ownAnswer = 100;

    explicit TestHostWindow(MessageLog* log, QWidget* parent = nullptr)
        : QWidget(parent)
        , log_(log)
    {
        hwnd_ = createWindow(this, [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            return ownProcedure(hwnd, message, wParam, lParam);
        });
    }

    HWND hwnd() const { return hwnd_; }

    // A menu choice, as a form's menu control delivers it: WM_COMMAND with the
    // command id and lParam 0.
    QAction* addCommand(const QString& name, WORD id)
    {
        auto* action = new QAction(name, this);
        addAction(action);
        commands_[id] = name.toStdString() + "_Click";
        connect(action, &QAction::triggered, this, [this, id] { SendMessageA(hwnd_, WM_COMMAND, id, 0); });
        return action;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        paintWindow(hwnd_, painter, event->rect());
    }

private:
    LRESULT ownProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (log_)
            log_->push_back("host " + messageName(message));
        if (message == WM_COMMAND && lParam == 0) {
            const auto command = commands_.find(LOWORD(wParam));
            if (log_ && command != commands_.end())
                log_->push_back(command->second);
            return ownAnswer;
        }
        DefWindowProcA(hwnd, message, wParam, lParam);
        return ownAnswer;
    }

    MessageLog* log_;
    HWND hwnd_ = 0;
    std::map<WORD, std::string> commands_; // command id -> event procedure
};

} // namespace win32::testing
