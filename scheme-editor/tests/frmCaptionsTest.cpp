// Every window a user meets, in each language: each caption is measured against its
// control in the font the runtime draws it with, no control reaches past the edge of
// what holds it, and a control grown to show its caption covers no neighbour.

#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmAbout.h"
#include "scheme-editor/frmAssociation.h"
#include "scheme-editor/frmFlash.h"
#include "scheme-editor/frmLanguage.h"
#include "scheme-editor/frmLinks.h"
#include "scheme-editor/frmMain.h"
#include "scheme-editor/frmSecure.h"
#include "scheme-editor/frmSplash.h"
#include "scheme-editor/modReg.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabControl.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Window.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>

namespace tavik::testing {
namespace {

// Takes the place and size the control itself reports and converts each of the four numbers to
// pixels, so that the result can be compared directly with QWidget::geometry().
QRect designedRect(const forms::Control& control)
{
    return QRect(forms::toPixelsX(control.Left()), forms::toPixelsY(control.Top()), forms::toPixelsX(control.Width()),
                 forms::toPixelsY(control.Height()));
}

// Qt draws a single ampersand in a button's text as the underline of the next letter, so it takes
// no width: "&Save" is measured as "Save". The copy is needed because QString::remove edits the
// string in place.
QString shown(const QString& caption)
{
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

// What a caption of each kind needs, measured with the control's own font.
void expectCaptionFits(const forms::Control& control)
{
    QWidget* widget = control.widget();
    const QFontMetrics metrics(widget->font());
    const QRect rect = widget->geometry();
    QString caption;
    // The casts choose the rule by widget class. A widget of none of these classes leaves the
    // caption empty and passes without a check.
    if (const auto* label = qobject_cast<QLabel*>(widget)) {
        caption = label->text();
        if (caption.isEmpty())
            return;
        if (label->wordWrap()) {
            // The height of 100000 is no real limit, so the result is the full height the text
            // takes when wrapped at the label's width. Three lines of 13 px need 39 px and fail in
            // a label 30 px high.
            const QRect needed = metrics.boundingRect(QRect(0, 0, rect.width(), 100000), Qt::TextWordWrap, caption);
            EXPECT_LE(needed.height(), rect.height()) << "lines cut: " << caption.toStdString();
        } else {
            EXPECT_LE(metrics.horizontalAdvance(caption), rect.width()) << "cut: " << caption.toStdString();
            EXPECT_LE(metrics.height(), rect.height()) << "cut below: " << caption.toStdString();
        }
    } else if (const auto* box = qobject_cast<QCheckBox*>(widget)) {
        caption = shown(box->text());
        // The tick box and the gap after it come out of the caption's room: with an indicator of
        // 13 px and a gap of 6 px, a box 100 px wide has 81 px left for its text.
        const int tick = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box)
            + box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        EXPECT_LE(tick + metrics.horizontalAdvance(caption), rect.width()) << "cut: " << caption.toStdString();
    } else if (const auto* frame = qobject_cast<QGroupBox*>(widget)) {
        caption = frame->title();
        // The style decides where a group box's title goes, so it is asked for the rectangle.
        // initFrom() supplies the frame's size, state and font metrics, without which the answer
        // would not belong to this frame.
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = caption;
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title =
            frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        EXPECT_GE(title.width(), metrics.horizontalAdvance(caption)) << caption.toStdString();
        // The width alone is not enough: a title rectangle wide enough for its text may still
        // reach past the frame.
        EXPECT_TRUE(frame->rect().contains(title)) << "cut: " << caption.toStdString();
    } else if (const auto* button = qobject_cast<QPushButton*>(widget)) {
        caption = shown(button->text());
        // Four pixels of the width must stay free, so a button 75 px wide takes a caption of up to
        // 71 px.
        EXPECT_LE(metrics.horizontalAdvance(caption), rect.width() - 4) << "cut: " << caption.toStdString();
    } else if (const auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        const QTabBar* bar = tabs->tabBar();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            caption = tabs->tabText(tab);
            EXPECT_GE(bar->tabRect(tab).width(), metrics.horizontalAdvance(caption)) << caption.toStdString();
            // QRect::right() is the last pixel inside the rectangle, hence the 1 taken off: in a
            // tab widget 200 px wide the last tab may end at pixel 199. The tab's rectangle counts
            // from the bar, so the bar's own offset is added.
            EXPECT_LE(bar->geometry().left() + bar->tabRect(tab).right(), tabs->width() - 1)
                << "cut: " << caption.toStdString();
        }
    }
    // QFontInfo names the font really in use, where widget->font() gives the one asked for. With a
    // substituted font the widths measured above would say nothing about the intended one. For
    // tabs, the caption left by the loop is the last tab's.
    if (!caption.isEmpty())
        EXPECT_EQ(QFontInfo(widget->font()).family(), QStringLiteral("Liberation Sans")) << caption.toStdString();
}

// The window as it stands: every shown control of it. Controls on the form itself
// count against the client area as designed, when given: whether the window's frame
// holds that area is the frame's own matter.
void expectWindowFits(const forms::Form& form, const char* name, std::optional<QSize> designedClient = std::nullopt)
{
    forms::testing::settle();
    SCOPED_TRACE(name);
    std::vector<const forms::Control*> shown;
    // isVisibleTo() asks whether the control would show if the form's window did, so a control
    // hidden on purpose is left out even though its text may not fit.
    for (const forms::Control* control : form.Controls())
        if (control->widget() && control->widget()->isVisibleTo(form.window()))
            shown.push_back(control);
    for (const forms::Control* control : shown) {
        SCOPED_TRACE(control->widget()->objectName().toStdString());
        const QWidget* widget = control->widget();
        expectCaptionFits(*control);
        // A widget's geometry counts from its parent, so the edge is the parent's own rectangle.
        // The designed size replaces it just for direct children of the form's container; a
        // control inside a frame is still held to that frame.
        const QRect edge = designedClient && widget->parentWidget() == form.containerWidget()
            ? QRect(QPoint(0, 0), *designedClient)
            : widget->parentWidget()->rect();
        EXPECT_TRUE(edge.contains(widget->geometry())) << "past the edge";
        const QRect designed = designedRect(*control);
        // A control that stands as designed is not compared with its neighbours, so an overlap
        // that belongs to the design passes.
        if (widget->geometry() == designed)
            continue;
        for (const forms::Control* other : shown) {
            if (other == control || other->widget()->parentWidget() != widget->parentWidget())
                continue;
            // Growth is blamed when the designed rectangle was clear of the neighbour and the
            // present one is not: designed 100 px wide beside a neighbour at 110, a label grown to
            // 120 fails.
            if (!designed.intersects(other->widget()->geometry()))
                EXPECT_FALSE(widget->geometry().intersects(other->widget()->geometry()))
                    << "grown over " << other->widget()->objectName().toStdString();
        }
    }
}

// One run of the test: the language word and the button of the language window that chooses it.
// With a null button the word is written to the registry before the start.
struct Trial {
    const char* word;
    forms::CommandButton frmLanguage::*button; // none: the word is stored already
};

class Captions : public TavikTest, public ::testing::WithParamInterface<Trial> {
protected:
    static void choose(frmMain& window, const forms::Menu& menu)
    {
        forms::dispatch([&] { win32::SendMessageA(window.hwnd(), win32::WM_COMMAND, menu.commandId(), 0); });
    }

    // The dialog as its command opens it, looked at and closed.
    template <class Dialog>
    void expectDialogFits(frmMain& window, const forms::Menu& command, const char* name)
    {
        // The handler must be in place before the command is sent, because the dialog has to be
        // closed from inside it. The flag proves that the handler ran; without it a command that
        // opened nothing would pass.
        bool seen = false;
        whenShown<Dialog>([&seen, name](Dialog& dialog) {
            seen = true;
            expectWindowFits(dialog, name);
            dialog.Unload();
        });
        choose(window, command);
        forms::testing::settle();
        EXPECT_TRUE(seen);
    }
};

TEST_P(Captions, EveryWindowShowsEveryCaptionWhole)
{
    const Trial trial = GetParam();
    const QString word = QString::fromLatin1(trial.word);
    // Both branches only prepare the start: the handler or the stored word has to be there before
    // startProgram() runs.
    if (trial.button) {
        // A first start: the splash behind the language window, then each step's text
        // in the chosen language.
        whenShown<frmLanguage>([&](frmLanguage& language) {
            expectWindowFits(language, "frmLanguage");
            frmSplash& splash = forms::form<frmSplash>();
            expectWindowFits(splash, "frmSplash");
            splash.ApplySplashTexts(word);
            // The three messages share one label, so each is put there in turn and the window
            // measured again.
            for (const QString& step : {splash.MsgReadRegistry, splash.MsgBuildMap, splash.MsgTestColour}) {
                splash.lblInfo.setCaption(step);
                expectWindowFits(splash, "frmSplash");
            }
            // Clicks the Qt button itself, which makes the choice and lets the start go on.
            static_cast<QPushButton*>((language.*trial.button).widget())->click();
        });
    } else {
        SaveRegValue(SettingsKey, QStringLiteral("Language"), ValueKind::Text, word);
    }
    startProgram();
    ASSERT_TRUE(forms::isLoaded<frmMain>());
    frmMain& window = forms::form<frmMain>();
    // The word must survive the start unchanged, "Klingon" included; otherwise the windows below
    // would be measured in another language than the trial names.
    ASSERT_EQ(Language, word);
    expectWindowFits(window, "frmMain", QSize(686, 503));

    expectDialogFits<frmAbout>(window, window.mnuAboutIco, "frmAbout");
    expectDialogFits<frmSecure>(window, window.mnuSecureIco, "frmSecure");
    expectDialogFits<frmFlash>(window, window.mnuFlashIco, "frmFlash");
    expectDialogFits<frmLinks>(window, window.mnuLinksIco, "frmLinks");
    expectDialogFits<frmAssociation>(window, window.mnuAsoIco, "frmAssociation");
}

// The last argument names each run after its word, so a failure reads ".../Czech" instead of
// ".../0". GoogleTest wants such names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, Captions,
                         ::testing::Values(Trial{"Czech", &frmLanguage::cmdCzech},
                                           Trial{"English", &frmLanguage::cmdEnglish},
                                           Trial{"Deutsch", &frmLanguage::cmdDeutsch}, Trial{"Klingon", nullptr}),
                         [](const ::testing::TestParamInfo<Trial>& info) { return std::string(info.param.word); });

} // namespace
} // namespace tavik::testing
