/*
 * Gives each test a freshly shown editor window and ways to drive it: clicks on colour-table
 * cells, files in a temporary folder and a filled-in theme. SetUp registers the bitmap resources
 * before startEditor creates the form, and TearDown destroys the form before it counts unexpected
 * dialogs. Form and tests share the global ElementColors and ElementOpaque, which startEditor
 * resets. The cell clicks need the colour page in sight, so focusColorGrid comes before them.
 */
#include "LumarqFixture.h"
#include "PictureFiles.h"

#include "assets/lumarqAssets.h"
#include "platform/media/tests/SoundFiles.h"
#include "platform/vcl/Resources.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/ResourceSlots.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace lumarq {

void LumarqFixture::SetUp()
{
    ASSERT_TRUE(folder_.isValid());
    initLumarqAssetsResource();
    vcl::setBitmapResourceFolder(QStringLiteral(":/lumarq/bitmaps"));
    startEditor();
}

void LumarqFixture::startEditor()
{
    // The colour tables are globals that outlive a window. Clearing them between the old form and
    // the new one means that a default scheme found later was set by the new form, not left over.
    form_.reset();
    ElementColors.fill(0);
    ElementOpaque.fill(false);
    form_ = std::make_unique<TMForm>();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
}

void LumarqFixture::TearDown()
{
    form_.reset();
    EXPECT_EQ(dialogs_.unexpected(), 0) << "a dialog was shown that the test did not expect";
}

void LumarqFixture::clickCell(int row, int column)
{
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // grid. Nothing scrolls here: the cell must already be in sight.
    const QRect rect = form_->ColorGrid->visualRect(form_->ColorGrid->model()->index(row, column));
    QTest::mouseClick(form_->ColorGrid->viewport(), Qt::LeftButton, {}, rect.center());
}

void LumarqFixture::doubleClickCell(int row, int column)
{
    const QRect rect = form_->ColorGrid->visualRect(form_->ColorGrid->model()->index(row, column));
    // What a user's double click delivers: press, release, double-click press, release.
    QWidget* viewport = form_->ColorGrid->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, rect.center());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, rect.center());
}

QString LumarqFixture::path(const QString& name) const
{
    return QDir(folder_.path()).filePath(name);
}

QString LumarqFixture::resourceFile(int row) const
{
    // Indexed by ResourceKind, so the order must follow that enum.
    static const char* const extensions[] = {"gif", "wav", "jpg"};
    const ResourceKind kind = ResourceKinds[static_cast<size_t>(row)];
    QString name = QString::fromLatin1(ResourceKeys[static_cast<size_t>(row)]).toLower().replace(u' ', u'_');
    // The last slot, if it is a sound, gets a MIDI file instead of a WAV.
    if (kind == SoundSlot && row == ResourceSlotCount - 1)
        return path(QStringLiteral("res/") + name + QStringLiteral(".mid"));
    return path(QStringLiteral("res/") + name + u'.' + QLatin1String(extensions[kind]));
}

void LumarqFixture::assignCompleteTheme(const QString& title)
{
    QDir().mkpath(path(QStringLiteral("res")));
    for (int row = 0; row < ResourceSlotCount; ++row) {
        const QString file = resourceFile(row);
        // Hues step by 30 degrees: row 0 has 0, row 3 has 90. fromHsv takes hues up to 359, so the
        // step carries as far as row 11.
        const QColor color = QColor::fromHsv(row * 30, 200, 220);
        if (file.endsWith(QLatin1String(".gif")))
            writeGif(file, {filled(QSize(40, 30), color), filled(QSize(40, 30), color.darker())});
        else if (file.endsWith(QLatin1String(".jpg")))
            writeJpeg(file, QSize(PreviewWidth, PreviewHeight), color);
        else if (file.endsWith(QLatin1String(".wav")))
            mediatest::writeWav(file);
        else
            mediatest::writeMidi(file);
        form_->ResourceList->setValueAt(row, file);
    }
    const QStringList values{title,      QStringLiteral("Ann Author"), QStringLiteral("2025-01-01"),
                             QStringLiteral("1.2"), QStringLiteral("Orvalin"), QStringLiteral("free"),
                             QStringLiteral("http://example.org/night"), QStringLiteral("A dark theme"),
                             QStringLiteral("(c) Ann")};
    for (int row = 0; row < values.size(); ++row)
        form_->GeneralDefs->setValueAt(row, values.at(row));
}

QStringList LumarqFixture::entriesIn(const QString& folder) const
{
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

QStringList LumarqFixture::temporaryFoldersIn(const QString& folder) const
{
    // Anchored at both ends: "AB12CD34" matches, "res" or a lower-case name does not.
    static const QRegularExpression name(QStringLiteral("^[0-9A-Z]{8}$"));
    return QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).filter(name);
}

void LumarqFixture::focusColorGrid()
{
    // Showing the page is expected to hand the focus to the table once the events have run.
    form_->mPages->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_TRUE(form_->ColorGrid->hasFocus());
}

} // namespace lumarq
