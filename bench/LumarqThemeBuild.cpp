// Building a theme of twelve resources of realistic sizes (3.2 MB of animations,
// pictures and sounds) beside Info-ZIP's "zip -6 -j" of the same twelve files. The
// build also makes the colour skin archive and the configuration and writes the
// archive safely (synced, renamed into place). Goal: at most 1.2 times zip's time.
#include "bench/BenchSupport.h"

#include "assets/lumarqAssets.h"
#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/text/Process.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Resources.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/Main.h"
#include "theme-editor/ResourceSlots.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>

namespace {

QTemporaryDir* work = nullptr;
lumarq::TMForm* form = nullptr;
dialogs::ScriptedDialogHost* host = nullptr;
QStringList resources;

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        std::abort();
}

// GIF animations are LZW-compressed already: to deflate they look like noise.
QByteArray animation(int size, quint32 seed)
{
    QByteArray data("GIF89a");
    QRandomGenerator random(seed);
    while (data.size() < size)
        data.append(static_cast<char>(random.bounded(256)));
    return data;
}

// A photograph-like picture: gradients with grain, as a JPEG.
void writePhoto(const QString& path, int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255 / width + random.bounded(40)) % 256,
                                      (y * 255 / height + random.bounded(40)) % 256,
                                      ((x + y) % 256 + random.bounded(40)) % 256));
    if (!image.save(path, "JPEG", 90))
        std::abort();
}

// A melody as 16-bit mono PCM at 22050 Hz: two tones with a little noise.
QByteArray melody(double seconds, quint32 seed)
{
    const int rate = 22050;
    const int samples = static_cast<int>(seconds * rate);
    QByteArray pcm;
    QRandomGenerator random(seed);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        const auto v = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * t) + 4000 * std::sin(2 * M_PI * 660 * t)
                                           + random.bounded(400) - 200);
        pcm.append(static_cast<char>(v & 0xff)).append(static_cast<char>((v >> 8) & 0xff));
    }
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    QByteArray wav = "RIFF" + le32(36 + pcm.size()) + "WAVEfmt " + le32(16);
    wav += QByteArray::fromHex("01000100") + le32(rate) + le32(rate * 2) + QByteArray::fromHex("02001000");
    return wav + "data" + le32(pcm.size()) + pcm;
}

QByteArray midi()
{
    QByteArray track;
    for (int i = 0; i < 400; ++i)
        track += QByteArray::fromHex("00903c40") + QByteArray::fromHex("60803c00");
    track += QByteArray::fromHex("00ff2f00");
    const auto size = static_cast<quint32>(track.size());
    QByteArray file = QByteArray::fromHex("4d54686400000006000000010060") + "MTrk";
    file.append(static_cast<char>(size >> 24)).append(static_cast<char>(size >> 16));
    file.append(static_cast<char>(size >> 8)).append(static_cast<char>(size));
    return file + track;
}

void makeResources()
{
    const QDir folder(work->path());
    for (int row = 0; row < lumarq::ResourceSlotCount; ++row) {
        const auto seed = static_cast<quint32>(row + 1);
        QString path;
        switch (lumarq::ResourceKinds[static_cast<size_t>(row)]) {
        case lumarq::PictureSlot:
            path = folder.filePath(QStringLiteral("anim%1.gif").arg(row));
            writeFile(path, animation(row == 2 ? 600000 : 250000, seed));
            break;
        case lumarq::SkinPictureSlot:
            path = folder.filePath(QStringLiteral("skin%1.jpg").arg(row));
            writePhoto(path, 132, 176, seed);
            break;
        case lumarq::SoundSlot:
            path = folder.filePath(QStringLiteral("sound%1.%2").arg(row).arg(row == 11 ? "mid" : "wav"));
            writeFile(path, row == 11 ? midi() : melody(12.0, seed));
            break;
        }
        resources << path;
        form->ResourceList->setValueAt(row, path);
    }
    form->GeneralDefs->setValueAt(0, QStringLiteral("Night"));
    form->SetProjectFileName(folder.filePath(QStringLiteral("night.qxe")));
    form->SetModified(false);
}

void BM_LumarqBuildTheme(benchmark::State& state)
{
    const QString archive = QDir(work->path()).filePath(QStringLiteral("Night.wtz"));
    for (auto _ : state) {
        host->clear();
        host->chooseFile(archive).answer(dialogs::Answer::Ok);
        form->BuildTheme();
        if (host->messages().size() != 1 || host->messages()[0].text != QLatin1String("Theme was successfully built."))
            state.SkipWithError("the build failed");
    }
}

void BM_InfoZip(benchmark::State& state)
{
    const QString archive = QDir(work->path()).filePath(QStringLiteral("zip.wtz"));
    for (auto _ : state) {
        QFile::remove(archive);
        QProcess zip;
        zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-6"), QStringLiteral("-j"), archive}
                                            + resources);
        if (!zip.waitForFinished(60000) || zip.exitCode() != 0)
            state.SkipWithError("zip failed");
    }
}

BENCHMARK(BM_LumarqBuildTheme)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_InfoZip)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    text::prepareProcess();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::Application app(argc, argv);
    initLumarqAssetsResource();
    vcl::setBitmapResourceFolder(QStringLiteral(":/lumarq/bitmaps"));
    dialogs::ScriptedDialogHost dialogHost;
    host = &dialogHost;
    QTemporaryDir folder;
    work = &folder;
    lumarq::TMForm window;
    form = &window;
    makeResources();

    const auto times = bench::runAll(argc, argv);
    if (times.count("BM_LumarqBuildTheme") && times.count("BM_InfoZip"))
        bench::reportRatio("Lumarq theme build / zip -6 -j", times.at("BM_LumarqBuildTheme") / times.at("BM_InfoZip"),
                           1.2);
    return 0;
}
