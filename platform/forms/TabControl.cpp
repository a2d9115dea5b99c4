/*
 * Keeps a QTabWidget and a vector of page containers in step, so that a tab's number is its index
 * in both. Numbers given by the program pass checkTab before they reach either, and one outside 0
 * to Tabs() - 1 raises errInvalidPropertyValue. The count is taken from the vector.
 */
#include "platform/forms/TabControl.h"

#include <QTabWidget>

namespace forms {
namespace {

QTabWidget* tabsOf(const Control& control)
{
    return static_cast<QTabWidget*>(control.widget());
}

} // namespace

Form& TabPage::containerForm() const
{
    return tabs_.Parent();
}

TabControl::TabControl(Container& container, QString name, int tabs)
    : Control(container, std::move(name), std::nullopt, new QTabWidget(container.containerWidget()))
{
    setTabs(tabs);
}

TabControl::~TabControl() = default;

int TabControl::Tabs() const
{
    return static_cast<int>(pages_.size());
}

void TabControl::setTabs(int count)
{
    if (count < 1)
        raiseError(errInvalidPropertyValue);
    QTabWidget* tabs = tabsOf(*this);
    while (Tabs() < count) {
        auto* page = new QWidget;
        // The new page is not in the vector yet, so Tabs() is still its own number: the first
        // caption is "Tab 0".
        tabs->addTab(page, QStringLiteral("Tab %1").arg(Tabs()));
        pages_.push_back(std::unique_ptr<TabPage>(new TabPage(*this, page)));
    }
    while (Tabs() > count) {
        // Deleting the page's widget also takes its tab out of the QTabWidget. It comes before
        // pop_back, while Tabs() - 1 still names the last page.
        delete tabs->widget(Tabs() - 1);
        pages_.pop_back();
    }
}

QString TabControl::TabCaption(int tab) const
{
    checkTab(tab);
    return tabsOf(*this)->tabText(tab);
}

void TabControl::setTabCaption(int tab, const QString& caption)
{
    checkTab(tab);
    tabsOf(*this)->setTabText(tab, caption);
}

int TabControl::Tab() const
{
    return tabsOf(*this)->currentIndex();
}

void TabControl::setTab(int tab)
{
    checkTab(tab);
    tabsOf(*this)->setCurrentIndex(tab);
}

TabPage& TabControl::page(int tab) const
{
    checkTab(tab);
    return *pages_[static_cast<size_t>(tab)];
}

void TabControl::checkTab(int tab) const
{
    if (tab < 0 || tab >= Tabs())
        raiseError(errInvalidPropertyValue);
}

} // namespace forms
