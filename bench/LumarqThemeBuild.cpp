// Building a theme of twelve resources of realistic sizes (3.2 MB of animations,
// pictures and sounds), and one of twelve resources totalling 200 MB, each beside
// Info-ZIP's "zip -6 -j" doing the same work: the colour skin archive (the scheme and
// the two skin pictures), then the theme of the configuration, the skin and the other
// resources, each archive synced. (The build deflates the skin pictures twice, once
// into the skin and once more inside the skin; so does zip.) Goals: at most 1.2 times
// zip's time, and for 200 MB a peak memory (the process's high-water mark) at most
// 64 MB above the program at rest before the build.
#include "bench/BenchSupport.h"

#include "assets/lumarqAssets.h"
#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/text/Process.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Resources.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/Main.h"
#include "theme-editor/ResourceSlots.h"
#include "theme-editor/ThemeConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

// The benchmark functions take only their state, so they reach the fixtures through these
// pointers. main points them at its own locals before anything uses them.
QTemporaryDir* work = nullptr;
lumarq::TMForm* form = nullptr;
dialogs::ScriptedDialogHost* host = nullptr;
// The path at each index belongs to the same row of the form's resource list; zipTheme depends on
// that order.
QStringList resources;
// Stand-ins of the colour skin's scheme and the configuration for zip, of the sizes the
// build writes.
QString scheme;
QString config;

// A fixture that cannot be written in full ends the process, since figures from a partial theme
// would mean nothing.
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
    // The fixed seed gives the same bytes in every run, so runs stay comparable. Only the
    // signature is real GIF; the rest cannot be shown as a picture.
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
    // Twelve seconds make 264600 samples, or 529200 bytes of sound.
    const int samples = static_cast<int>(seconds * rate);
    QByteArray pcm;
    QRandomGenerator random(seed);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        // The sum stays within about 12200 either way (8000 + 4000 + 200), well inside 16 bits, so
        // the cast cannot overflow.
        const auto v = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * t) + 4000 * std::sin(2 * M_PI * 660 * t)
                                           + random.bounded(400) - 200);
        pcm.append(static_cast<char>(v & 0xff)).append(static_cast<char>((v >> 8) & 0xff));
    }
    // Copies the value's bytes as they lie in memory, which is the order WAV needs on a
    // little-endian host.
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, plus the
    // samples.
    QByteArray wav = "RIFF" + le32(36 + pcm.size()) + "WAVEfmt " + le32(16);
    wav += QByteArray::fromHex("01000100") + le32(rate) + le32(rate * 2) + QByteArray::fromHex("02001000");
    return wav + "data" + le32(pcm.size()) + pcm;
}

// Builds the track first because its length must stand in front of it. The 400 rounds of 8 bytes
// and the 4 closing bytes make 3204.
QByteArray midi()
{
    QByteArray track;
    for (int i = 0; i < 400; ++i)
        track += QByteArray::fromHex("00903c40") + QByteArray::fromHex("60803c00");
    track += QByteArray::fromHex("00ff2f00");
    const auto size = static_cast<quint32>(track.size());
    QByteArray file = QByteArray::fromHex("4d54686400000006000000010060") + "MTrk";
    // MIDI lengths have the highest byte first, unlike those of WAV: 3204 is written as 00 00 0C
    // 84.
    file.append(static_cast<char>(size >> 24)).append(static_cast<char>(size >> 16));
    file.append(static_cast<char>(size >> 8)).append(static_cast<char>(size));
    return file + track;
}

// Needs the work folder and the form set. The slot's kind decides what is written for a row, and
// the row gives the seed, so files of one kind differ from each other but repeat from run to run.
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
    // Comes last, after the values and the file name are set, so the form counts as unmodified
    // when a build starts.
    form->SetModified(false);
}

// Serves both themes: the paths come back through the reference parameters, and the same text is
// written for the small and the large one.
void writeStandIns(const QString& folder, QString& schemePath, QString& configPath)
{
    QByteArray text = "ColourScheme Night\r\nID 0\r\nVersion 0\r\nData\r\n";
    for (int i = 0; i < 60; ++i)
        text += "128 064 032 100\r\n";
    schemePath = QDir(folder).filePath(QStringLiteral("SkinScheme.col"));
    writeFile(schemePath, text);
    text = "<?xml version=\"1.0\"?>\r\n";
    for (int i = 0; i < 37; ++i)
        text += "\t<res name=\"Switch on animation\"       src=\"anim0.gif\"/>\r\n";
    configPath = QDir(folder).filePath(QStringLiteral("config.bfr"));
    writeFile(configPath, text);
}

// ---- 200 MB ----

constexpr qint64 MiB = 1 << 20;
// The large theme has its own folder and lists, so both sets of files exist side by side and the
// form can be switched between them.
QString largeFolder;
QStringList largeResources;
QString largeScheme;
QString largeConfig;

// Written a mebibyte at a time, so that making them leaves no memory in use behind.
void writeStreamed(const QString& path, const QByteArray& header, qint64 size,
                   const std::function<void(QByteArray& chunk, qint64 offset)>& fill)
{
    // The size is that of the whole file with its header, and fill gets each chunk's offset from
    // the start of the file. A size no larger than the header leaves the header alone.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size())
        std::abort();
    QByteArray chunk;
    for (qint64 offset = header.size(); offset < size; offset += chunk.size()) {
        // The last chunk is cut to what remains: a 15 MiB animation after its 6-byte signature
        // takes 14 full chunks and one of 1048570 bytes.
        chunk.resize(static_cast<qsizetype>(std::min(MiB, size - offset)));
        fill(chunk, offset);
        if (file.write(chunk) != chunk.size())
            std::abort();
    }
}

// An animation as big as a long clip: LZW data, which deflate cannot shrink.
void writeLargeAnimation(const QString& path, qint64 size, quint32 seed)
{
    QRandomGenerator random(seed);
    writeStreamed(path, "GIF89a", size, [&](QByteArray& chunk, qint64) {
        // Fills whole 4-byte words only. In a last chunk of 1048570 bytes the final two keep the
        // noise of the chunk before, since shrinking the array does not clear it.
        random.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
    });
}

// A long recording: 16-bit stereo PCM at 44100 Hz, two tones with noise.
void writeLargeMelody(const QString& path, qint64 size, quint32 seed)
{
    QRandomGenerator random(seed);
    // The size must be above 44, the header's length, and fit in 32 bits: 50 MiB leaves 52428756
    // bytes of samples.
    const auto dataSize = static_cast<quint32>(size - 44);
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    QByteArray header = "RIFF" + le32(36 + dataSize) + "WAVEfmt " + le32(16);
    header += QByteArray::fromHex("01000200") + le32(44100) + le32(44100 * 4) + QByteArray::fromHex("04001000");
    header += "data" + le32(dataSize);
    writeStreamed(path, header, size, [&](QByteArray& chunk, qint64 offset) {
        for (qsizetype i = 0; i + 1 < chunk.size(); i += 2) {
            // Four bytes make one stereo frame, so both channels get the same time and differ only
            // in noise. The 44-byte header and the full chunks are multiples of 4, so no frame is
            // split between chunks. The tones start at frame 11 rather than 0.
            const double t = double((offset + i) / 4) / 44100;
            const auto v = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * t) + 4000 * std::sin(2 * M_PI * 660 * t)
                                               + random.bounded(400) - 200);
            chunk[i] = static_cast<char>(v & 0xff);
            chunk[i + 1] = static_cast<char>((v >> 8) & 0xff);
        }
    });
}

// Only writes files and fills the lists; the form keeps the small theme until assignTheme switches
// it.
void makeLargeResources()
{
    const QDir folder(work->path());
    folder.mkpath(QStringLiteral("large"));
    largeFolder = folder.filePath(QStringLiteral("large"));
    const QDir large(largeFolder);
    // MB by row: six animations, the screen saver, the two skin pictures, three sounds.
    const qint64 sizes[lumarq::ResourceSlotCount] = {15, 15, 40, 10, 10, 10, 20, 0, 0, 50, 28, 2};
    for (int row = 0; row < lumarq::ResourceSlotCount; ++row) {
        const auto seed = static_cast<quint32>(100 + row);
        QString path;
        switch (lumarq::ResourceKinds[static_cast<size_t>(row)]) {
        case lumarq::PictureSlot:
            path = large.filePath(QStringLiteral("anim%1.gif").arg(row));
            writeLargeAnimation(path, sizes[row] * MiB, seed);
            break;
        case lumarq::SkinPictureSlot:
            path = large.filePath(QStringLiteral("skin%1.jpg").arg(row));
            // The entry in sizes is not read here: a skin picture is as large as its JPEG turns
            // out.
            writePhoto(path, 132, 176, seed);
            break;
        case lumarq::SoundSlot:
            if (row == 11) {
                path = large.filePath(QStringLiteral("sound%1.mid").arg(row));
                const QByteArray tune = midi();
                // Repeats the tune to fill the file. Counting from the file's start keeps the
                // copies joined across chunks: with a tune of 3226 bytes, the second chunk goes on
                // at byte 126.
                writeStreamed(path, QByteArray(), sizes[row] * MiB, [&](QByteArray& chunk, qint64 offset) {
                    for (qsizetype i = 0; i < chunk.size(); ++i)
                        chunk[i] = tune.at(static_cast<qsizetype>((offset + i) % tune.size()));
                });
            } else {
                path = large.filePath(QStringLiteral("sound%1.wav").arg(row));
                writeLargeMelody(path, sizes[row] * MiB, seed);
            }
            break;
        }
        largeResources << path;
    }
    writeStandIns(largeFolder, largeScheme, largeConfig);
}

// Points the form at one of the two themes. The paths must be in row order, with one for each
// resource slot.
void assignTheme(const QStringList& paths, const QString& folder)
{
    for (int row = 0; row < lumarq::ResourceSlotCount; ++row)
        form->ResourceList->setValueAt(row, paths[row]);
    form->GeneralDefs->setValueAt(0, QStringLiteral("Night"));
    form->SetProjectFileName(QDir(folder).filePath(QStringLiteral("night.qxe")));
    form->SetModified(false);
}

bool buildTheme(const QString& archive)
{
    // Drops the messages and answers of the build before; otherwise the count checked below would
    // grow with every iteration.
    host->clear();
    // The answers must be queued before the build starts, because it runs through its dialogs
    // without returning here: first the archive's name, then Ok.
    host->chooseFile(archive).answer(dialogs::Answer::Ok);
    form->BuildTheme();
    // Exactly one message with this text counts as success, so an additional warning also makes
    // the build fail.
    return host->messages().size() == 1 && host->messages()[0].text == QLatin1String("Theme was successfully built.");
}

// What zip keeps must reach the disk as the build's archive does.
void syncFile(const QString& path)
{
    // Syncing the file secures its contents and syncing the folder secures its name, so both are
    // needed for the archive to last.
    for (const QString& name : {path, QFileInfo(path).absolutePath()}) {
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0)
            std::abort();
        ::close(fd);
    }
}

bool infoZip(const QString& archive, const QStringList& files)
{
    // zip would update an existing archive instead of making a new one, which is different work
    // from the second iteration on.
    QFile::remove(archive);
    QProcess zip;
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-6"), QStringLiteral("-j"), archive}
                                        + files);
    // Waits up to ten minutes. A zip that does not start, crashes or returns an error gives false,
    // and nothing is synced.
    if (!zip.waitForFinished(600000) || zip.exitStatus() != QProcess::NormalExit || zip.exitCode() != 0)
        return false;
    // Lies inside the measured call, so zip's time includes reaching the disk.
    syncFile(archive);
    return true;
}

void BM_LumarqBuildTheme200MB(benchmark::State& state)
{
    assignTheme(largeResources, largeFolder);
    const QString archive = QDir(largeFolder).filePath(QStringLiteral("Night.wtz"));
    for (auto _ : state)
        if (!buildTheme(archive))
            state.SkipWithError("the build failed");
    // Clearing up and setting the small theme back happen after the loop, outside the measured
    // time. The small build benchmark assigns no theme itself and would otherwise build the large
    // one.
    QFile::remove(archive);
    assignTheme(resources, work->path());
}

// zip making the build's two archives from the files in the folder.
void zipTheme(benchmark::State& state, const QString& folder, const QStringList& files, const QString& schemePath,
              const QString& configPath)
{
    const QDir dir(folder);
    const QString skin = dir.filePath(QStringLiteral("Night.ykm"));
    const QString archive = dir.filePath(QStringLiteral("zip.wtz"));
    // The skin archive made in the first step is itself a member of the second archive.
    QStringList members{configPath, skin};
    for (const char* key : lumarq::ThemeMemberKeys)
        members << files[form->ResourceList->findRow(QLatin1String(key))];
    for (auto _ : state)
        if (!infoZip(skin, {schemePath, files[7], files[8]}) || !infoZip(archive, members))
            state.SkipWithError("zip failed");
    QFile::remove(skin);
    QFile::remove(archive);
}

void BM_InfoZip200MB(benchmark::State& state)
{
    zipTheme(state, largeFolder, largeResources, largeScheme, largeConfig);
}

// ---- Memory ----

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
qint64 statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon makes the whole field name match. From a line such as "VmRSS:   12345 kB" the
    // trimmed rest is split at the space, giving 12345.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The high-water mark of a 200 MB build above the program at rest just before it, in
// kB; -1 when the mark cannot be set back to the resident size first.
qint64 largeBuildPeakKb()
{
    assignTheme(largeResources, largeFolder);
    const QString archive = QDir(largeFolder).filePath(QStringLiteral("Night.wtz"));
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Read after the large theme is assigned, so what the assignment itself takes counts as rest
    // and not as part of the build.
    const qint64 rest = statusKb("VmRSS");
    // On Linux, writing 5 to this file sets the high-water mark back to the present resident size.
    // Without that, an earlier peak could hide the build's own.
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        return -1;
    clearRefs.close();
    // Checks that the reset took effect, allowing 1 MiB for memory taken between the two readings.
    if (statusKb("VmHWM") > statusKb("VmRSS") + 1024)
        return -1;
    if (!buildTheme(archive))
        std::abort();
    // Taken before the clean-up and the switch of themes, so that these cannot raise the mark.
    const qint64 peak = statusKb("VmHWM");
    QFile::remove(archive);
    assignTheme(resources, work->path());
    return peak - rest;
}

// Builds whatever theme the form holds, and overwrites the same archive in each iteration.
void BM_LumarqBuildTheme(benchmark::State& state)
{
    const QString archive = QDir(work->path()).filePath(QStringLiteral("Night.wtz"));
    for (auto _ : state)
        if (!buildTheme(archive))
            state.SkipWithError("the build failed");
}

void BM_InfoZip(benchmark::State& state)
{
    zipTheme(state, work->path(), resources, scheme, config);
}

// Real time is needed for a fair ratio: zip works in a child process, whose processor time is not
// counted in this one's.
BENCHMARK(BM_LumarqBuildTheme)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_InfoZip)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
// A fixed three iterations keep the 200 MB runs short, where the small theme repeats for at least
// three seconds.
BENCHMARK(BM_LumarqBuildTheme200MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_InfoZip200MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    text::prepareProcess();
    // The last argument 0 keeps a platform the caller has chosen. It must be set before the
    // application object is made, which reads it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::Application app(argc, argv);
    initLumarqAssetsResource();
    vcl::setBitmapResourceFolder(QStringLiteral(":/lumarq/bitmaps"));
    dialogs::ScriptedDialogHost dialogHost;
    host = &dialogHost;
    // Removes itself with all fixtures and archives when main returns, after the last use of the
    // pointers to these locals.
    QTemporaryDir folder;
    work = &folder;
    lumarq::TMForm window;
    form = &window;
    makeResources();
    writeStandIns(folder.path(), scheme, config);
    makeLargeResources();
    // Measured before the benchmarks, so memory they leave in use cannot raise the resting size.
    const qint64 peakKb = largeBuildPeakKb();

    const auto times = bench::runAll(argc, argv);
    // A benchmark filter on the command line can leave out either side, and a ratio needs both.
    if (times.count("BM_LumarqBuildTheme") && times.count("BM_InfoZip"))
        bench::reportRatio("Lumarq theme build / zip -6 -j of its two archives",
                           times.at("BM_LumarqBuildTheme") / times.at("BM_InfoZip"), 1.2);
    if (times.count("BM_LumarqBuildTheme200MB") && times.count("BM_InfoZip200MB"))
        bench::reportRatio("Lumarq 200 MB theme build / zip -6 -j of its two archives",
                           times.at("BM_LumarqBuildTheme200MB") / times.at("BM_InfoZip200MB"), 1.2);
    // A negative value is the sign that the high-water mark could not be reset, not a measurement.
    if (peakKb < 0)
        std::printf("200 MB theme build, peak memory above rest: cannot be measured here\n");
    else
        std::printf("200 MB theme build, peak memory above rest: %.1f MB (goal: at most 64 MB) %s\n", peakKb / 1024.0,
                    peakKb <= 64 * 1024 ? "met" : "NOT MET");
    // A missed goal is only printed; it does not change the exit status.
    return 0;
}
