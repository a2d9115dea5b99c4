#pragma once

// The tab control: tabs numbered from 0, each a page that holds controls, with a
// caption per tab. The number of tabs is given with the control, so the controls on
// its pages can be declared after it:
//
//     forms::TabControl SSTab1{frmColor, "SSTab1", 4};
//     forms::PictureBox Picture1{SSTab1.page(0), "Picture1"};

#include "platform/forms/Control.h"

#include <memory>
#include <vector>

namespace forms {

class TabControl;

// One tab's page, as the container of the controls on that tab.
class TabPage : public Container {
public:
    QWidget* containerWidget() const override { return page_; }
    Form& containerForm() const override;

private:
    friend class TabControl;
    TabPage(TabControl& tabs, QWidget* page)
        : tabs_(tabs)
        , page_(page)
    {
    }

    TabControl& tabs_;
    QWidget* page_;
};

class TabControl : public Control {
public:
    TabControl(Container& container, QString name, int tabs = 3);
    ~TabControl() override;

    int Tabs() const;
    void setTabs(int count);
    // Error 380 for a tab that does not exist.
    QString TabCaption(int tab) const;
    void setTabCaption(int tab, const QString& caption);
    int Tab() const;
    void setTab(int tab);
    TabPage& page(int tab) const;

private:
    void checkTab(int tab) const;

    std::vector<std::unique_ptr<TabPage>> pages_;
};

} // namespace forms
