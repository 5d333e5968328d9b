// Loading and saving a skin's options file: our INI document beside QSettings
// (INI format) on the same generated 1,000-line file, in the same run.

#include "BenchResult.h"
#include "skinfiles/TMemIniFile.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>
#include <utime.h>
#include <vector>

namespace {

// 50 sections of 20 lines each give the 1,000-line file, with 900 keys in all.
constexpr int kSections = 50;
constexpr int kKeysPerSection = 18; // with the header and the blank line: 20 lines a section

struct Key
{
    std::string section;
    std::string key;
};

const std::vector<Key>& Keys()
{
    // The list is built once on first use, in section order, which OptionsText relies on to write
    // each header once.
    static const std::vector<Key> keys = [] {
        std::vector<Key> all;
        for (int s = 0; s < kSections; ++s)
            for (int k = 0; k < kKeysPerSection; ++k)
                all.push_back({"SECTION" + std::to_string(s), "KEY" + std::to_string(k)});
        return all;
    }();
    return keys;
}

std::string OptionsText()
{
    std::string text;
    std::string section;
    for (const Key& key : Keys()) {
        if (key.section != section) {
            // A blank line goes before every header except the first, and the final "\r\n" closes
            // the last section.
            if (!section.empty())
                text += "\r\n";
            section = key.section;
            text += "[" + section + "]\r\n";
        }
        // Every key gets the same value, so only the parsing differs between the readers.
        text += key.key + "=^0004^0051^0007^0057^0000^0001^0002^0001^1^0^4^1\r\n";
    }
    return text + "\r\n";
}

class OptionsFile
{
public:
    OptionsFile()
    {
        TMemIniFile ini;
        ini.SetText(OptionsText());
        // Set-up failure stops the program, since every benchmark reads this file.
        RequireSuccess(ini.SaveToFile(Path()));
    }
    std::string Path() const { return dir_.filePath("Options.dat").toStdString(); }
    QString QPath() const { return dir_.filePath("Options.dat"); }
    // QSettings keeps parsed files while their time stamp is unchanged; a new
    // time stamp makes both readers parse the file again.
    void Touch()
    {
        ++stamp_;
        // Each call moves the time stamp one second past the previous one, so no stamp repeats
        // within an OptionsFile's life.
        const utimbuf times{stamp_, stamp_};
        utime(Path().c_str(), &times);
    }

private:
    QTemporaryDir dir_;
    time_t stamp_ = 1000000000;
};

QString QKey(const Key& key) { return QString::fromLatin1(key.section + "/" + key.key); }

void BM_TMemIniFile_LoadAndReadAll(benchmark::State& state)
{
    OptionsFile file;
    for (auto _ : state) {
        file.Touch();
        TMemIniFile ini(file.Path());
        for (const Key& key : Keys())
            benchmark::DoNotOptimize(ini.ReadString(key.section, key.key, ""));
    }
}
BENCHMARK(BM_TMemIniFile_LoadAndReadAll);

void BM_QSettings_LoadAndReadAll(benchmark::State& state)
{
    OptionsFile file;
    // The keys are converted to QString outside the timed loop, so only the lookups are measured.
    std::vector<QString> keys;
    for (const Key& key : Keys())
        keys.push_back(QKey(key));
    for (auto _ : state) {
        file.Touch();
        QSettings ini(file.QPath(), QSettings::IniFormat);
        for (const QString& key : keys)
            benchmark::DoNotOptimize(ini.value(key).toString().toLatin1());
    }
}
BENCHMARK(BM_QSettings_LoadAndReadAll);

void BM_TMemIniFile_ChangeAndSave(benchmark::State& state)
{
    OptionsFile file;
    // The file is parsed once. Each iteration then changes one value and writes the whole document
    // back.
    TMemIniFile ini(file.Path());
    int counter = 0;
    for (auto _ : state) {
        // The value differs on every pass, so each save carries a real change.
        ini.WriteInteger("SECTION25", "KEY9", ++counter);
        if (!Succeeded(state, ini.UpdateFile()))
            break;
    }
}
BENCHMARK(BM_TMemIniFile_ChangeAndSave);

void BM_QSettings_ChangeAndSave(benchmark::State& state)
{
    OptionsFile file;
    QSettings ini(file.QPath(), QSettings::IniFormat);
    int counter = 0;
    for (auto _ : state) {
        ini.setValue("SECTION25/KEY9", ++counter);
        // sync forces the write inside the timed loop, matching UpdateFile in the other benchmark.
        ini.sync();
    }
}
BENCHMARK(BM_QSettings_ChangeAndSave);

} // namespace

BENCHMARK_MAIN();
