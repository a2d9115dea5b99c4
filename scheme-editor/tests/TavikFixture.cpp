/*
 * Puts the program's process-wide state back to a known start around each test, and gives the
 * tests short helpers for windows, settings and files. The constructor empties the registry, the
 * shared globals and the command line and scripts the processor before a test body runs. The
 * destructor ends the pending polls first, then the forms, then the remaining settings. Windows
 * are shown inside a dispatch and the events settled afterwards, so a test sees them with their
 * first activation through.
 */
#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/SettingsNotices.h"
#include "scheme-editor/frmMain.h"
#include "scheme-editor/frmSplash.h"
#include "scheme-editor/modCPU.h"
#include "scheme-editor/modReg.h"

#include "assets/tavikAssets.h"
#include "platform/dialogs/QtTranslation.h"
#include "platform/forms/Program.h"
#include "platform/text/TextFile.h"
#include "platform/win32/Registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QTest>

#include <cstdlib>

namespace tavik::testing {

TavikTest::TavikTest()
{
    // A static initialiser runs once per process, however many fixtures are built; the comma
    // expression only gives it a value to hold.
    static const bool resources = (initTavikAssetsResource(), true);
    (void)resources;
    win32::useMemoryRegistry();
    resetSettingsNotices();
    unsetenv("WIN32_DISPLAY_DEPTH");
    Language.clear();
    CpuSpeed.clear();
    DialogShown = false;
    BitmapInfo = BITMAP{};
    RecentFiles = {};
    LayerMap.clear();
    LayerItem = {};
    forms::setCommandLine({});
    dialogs::useQtTranslation(QString());
    // A processor of level 6, model 8, stepping 6, on a system that gives no clock.
    setSystemQueries({[](win32::SYSTEM_INFO* info) {
                          info->wProcessorLevel = 6;
                          // The high byte is the model and the low byte the stepping: 0x0806 reads
                          // as model 8, stepping 6.
                          info->wProcessorRevision = 0x0806;
                      },
                      [](win32::OSVERSIONINFOA* version) {
                          version->dwPlatformId = 1;
                          return win32::BOOL(1);
                      }});
}

TavikTest::~TavikTest()
{
    // Must come before settle(): polls hold only a weak pointer, so those that fire while the
    // events drain find it expired and touch no form.
    alive_.reset();
    forms::resetProgram();
    forms::testing::settle();
    win32::failRegistryWrites(false);
    setSystemQueries({});
    unsetenv("WIN32_DISPLAY_DEPTH");
    dialogs::useQtTranslation(QString());
}

void TavikTest::startProgram()
{
    forms::dispatch([] { forms::form<frmSplash>().Show(); });
    forms::testing::settle();
}

frmMain& TavikTest::showMainWindow()
{
    forms::dispatch([] { forms::form<frmMain>().Show(); });
    forms::testing::settle();
    return forms::form<frmMain>();
}

void TavikTest::press(forms::Form& form, Qt::Key key)
{
    QWidget* window = form.window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* focus = QApplication::focusWidget();
    // The focus may lie in another window of the process; the key then goes to this form's window
    // instead.
    QTest::keyClick(focus && focus->window() == window ? focus : window, key);
}

QString TavikTest::qtCancelText()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

bool TavikTest::qtTranslationsInstalled()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    return QFile::exists(folder + QStringLiteral("/qtbase_cs.qm")) && QFile::exists(folder + QStringLiteral("/qtbase_de.qm"));
}

QString TavikTest::stored(const QString& key, const QString& value)
{
    return GetRegValue(key, value, ValueKind::Text).toText();
}

bool TavikTest::keyExists(const QString& key)
{
    return !GetRegValue(key, QString(), ValueKind::Text).isEmpty();
}

void TavikTest::store(const QString& key, const QString& value, const QString& text)
{
    SaveRegValue(key, value, ValueKind::Text, text);
}

QString TavikTest::path(const QString& name) const
{
    return QDir(folder.path()).filePath(name);
}

QString TavikTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString file = path(name);
    text::writeFileAtomic(file, bytes);
    return file;
}

QByteArray TavikTest::bytesOf(const QString& file)
{
    QFile f(file);
    // A file that cannot be opened reads as empty, so a test that must tell the two apart checks
    // for existence itself.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tavik::testing
