// The registry file of the Windows-API layer: parsing and writing out a generated
// settings file of 1 MB, one of many keys with their values and one nested down to the
// deepest key allowed, each prefix written as a key of its own (the text that cost
// time and memory by the square of its depth before). And one value set through the
// API on a file of the first kind, which reads, rewrites and syncs the whole file.
#include "bench/BenchSupport.h"

#include "platform/text/TextFile.h"
#include "platform/win32/Registry.h"
#include "platform/win32/RegistryFile.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace win32;

constexpr qsizetype TargetSize = 1 << 20;

// Keys of a few programs' settings and recent files: texts (some with escapes and
// letters beyond ASCII), numbers and texts without their NUL.
QByteArray manyKeys()
{
    QByteArray text = "; generated\n";
    for (int key = 0; text.size() < TargetSize; ++key) {
        text += "\n[HKEY_LOCAL_MACHINE\\Software\\Vendor" + QByteArray::number(key % 97) + "\\Program"
            + QByteArray::number(key) + "\\Settings]\n";
        text += "\"Language\"=\"English\"\n";
        text += "\"Path\"=\"/home/jana/Sch\xC3\xA9mata/\\\"Léto\\\" " + QByteArray::number(key) + ".col\"\n";
        text += "\"Count\"=dword:" + QByteArray::number(key, 16).rightJustified(8, '0') + "\n";
        text += "\"Bare\"=hex(1):61,62,0a\n";
        for (int file = 1; file <= 5; ++file)
            text += "\"File" + QByteArray::number(file) + "\"=\"/home/jana/schemes/scheme" + QByteArray::number(file)
                + ".col\"\n";
    }
    return text;
}

// Chains of keys 512 levels deep (the root counted), every key of each chain named in
// a line of its own with a value.
QByteArray deepKeys()
{
    QByteArray text = "; generated\n";
    for (int chain = 0; text.size() < TargetSize; ++chain) {
        QByteArray path = "[HKEY_LOCAL_MACHINE\\Chain" + QByteArray::number(chain);
        for (qsizetype level = 2; level <= registry::maxKeyDepth && text.size() < TargetSize; ++level) {
            text += path + "]\n@=\"level " + QByteArray::number(level) + "\"\n";
            path += "\\k";
        }
    }
    return text;
}

const QByteArray& fileText(int kind)
{
    static const QByteArray many = manyKeys();
    static const QByteArray deep = deepKeys();
    return kind == 0 ? many : deep;
}

void BM_Parse(benchmark::State& state)
{
    const QByteArray& text = fileText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QString error;
        std::optional<registry::Tree> tree = registry::parse(text, &error);
        if (!tree) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}

void BM_Serialize(benchmark::State& state)
{
    QString error;
    const std::optional<registry::Tree> tree = registry::parse(fileText(static_cast<int>(state.range(0))), &error);
    if (!tree) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray text = registry::serialize(*tree);
        size = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

// A value that changes each time, so every call rewrites the file.
void BM_SetValueInTheFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("registry.ini"));
    text::writeFileAtomic(file, fileText(0));
    useFileRegistry(file);
    HKEY key = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vendor1\\Program1\\Settings", 0, nullptr,
            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr)
        != ERROR_SUCCESS) {
        state.SkipWithError("cannot open the key");
        return;
    }
    DWORD count = 0;
    for (auto _ : state) {
        ++count;
        if (RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4) != ERROR_SUCCESS) {
            state.SkipWithError("the write failed");
            break;
        }
    }
    RegCloseKey(key);
    useMemoryRegistry();
}

BENCHMARK(BM_Parse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Serialize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetValueInTheFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    std::printf("settings files: %lld bytes of many keys, %lld bytes of keys nested %lld deep\n",
        static_cast<long long>(fileText(0).size()), static_cast<long long>(fileText(1).size()),
        static_cast<long long>(registry::maxKeyDepth));
    const auto times = bench::runAll(argc, argv);
    const struct {
        const char* name;
        const char* label;
    } goals[] = {
        {"BM_Parse/0", "parse of 1 MB of many keys / 100 ms"},
        {"BM_Parse/1", "parse of 1 MB of deep keys / 100 ms"},
        {"BM_Serialize/0", "rewrite of 1 MB of many keys / 100 ms"},
        {"BM_Serialize/1", "rewrite of 1 MB of deep keys / 100 ms"},
        {"BM_SetValueInTheFile", "one value set in a file of 1 MB / 100 ms"},
    };
    for (const auto& goal : goals) {
        if (const auto time = times.find(goal.name); time != times.end())
            bench::reportRatio(goal.label, time->second / 1e8, 1.0);
    }
    return 0;
}
