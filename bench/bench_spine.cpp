// The full-size cases of the core and the parameter file: 2000 parameters read from their
// three files and turned into tree nodes, and a 2000-entry parameter file written and read.

#include "core/DefinitionReaders.h"
#include "core/Globals.h"
#include "core/TreeBuilder.h"
#include "params/ParamFile.h"
#include "support/LargeDefinitions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace kembrix;

namespace {
// The constructor body runs after dir exists, so the generated files have a folder to go into.
// QTemporaryDir deletes that folder with the struct, so a LargeSet must outlive every read or
// write of a path it hands out.
struct LargeSet {
    LargeSet() { test::WriteLargeDefinitions(dir.path(), test::MakeLargeDefinitions(MaxParams)); }
    QString Path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// Returns the open error if the file can't be opened, otherwise whatever the reader returns. Load
// drops this text, so a failed read shows only in the figures checked afterwards.
template <typename Reader>
QString ReadFile(const QString& path, Reader read)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return read(&file);
}

// What a full re-initialisation reads, into the table the program keeps for its whole run.
void Load(const LargeSet& set, Globals* g)
{
    // The benchmarks call this repeatedly on one table, so the version list is emptied before the
    // records are read again.
    g->ComboVN.Clear();
    ReadFile(set.Path("VF.INI"), [&](QIODevice* d) { return ReadVersionRecords(d, *g); });
    ReadFile(set.Path("BIG.DEF"), [&](QIODevice* d) { return ReadParamRecords(d, *g, true); });
    ReadFile(set.Path("BIG.ADR"), [&](QIODevice* d) { return ReadAddressRecords(d, *g); });
    // Selects the first version; the parameter file benchmarks pass its text to EncodeParamFile.
    g->ComboVN.index = 0;
    g->ComboArt.items = QStringList{QStringLiteral("A1"), QStringLiteral("A2")};
    g->ComboArt.index = 0;
    g->NodeChecked.fill(true);
}

std::unique_ptr<Globals> LoadedTable(const LargeSet& set)
{
    auto g = std::make_unique<Globals>();
    Load(set, g.get());
    return g;
}

void BM_ReadDefinitionsAndBuildNodes(benchmark::State& state)
{
    const LargeSet set;
    auto g = std::make_unique<Globals>();
    for (auto _ : state) {
        Load(set, g.get());
        const QVector<TreeNode> nodes = BuildTreeNodes(*g, *g, *g);
        // With MaxParams at 2000 this expects a ParamCount of 2001 and 1 + 2000 + 2000 / 25 + 1 =
        // 2082 nodes. A change to the generated set's grouping has to be followed here.
        if (g->ParamCount != MaxParams + 1 || nodes.size() != 1 + MaxParams + MaxParams / 25 + 1)
            state.SkipWithError("the large set was not read completely");
        // Keeps the compiler from dropping the build because its result is otherwise unused.
        benchmark::DoNotOptimize(nodes.data());
    }
}
BENCHMARK(BM_ReadDefinitionsAndBuildNodes)->Unit(benchmark::kMillisecond);

// The two halves of the case above, to see where the time goes.
void BM_ReadDefinitionsOnly(benchmark::State& state)
{
    const LargeSet set;
    auto g = std::make_unique<Globals>();
    for (auto _ : state)
        Load(set, g.get());
}
BENCHMARK(BM_ReadDefinitionsOnly)->Unit(benchmark::kMillisecond);

void BM_BuildNodesOnly(benchmark::State& state)
{
    const LargeSet set;
    // Loaded once outside the loop, so no file reading enters the timing.
    const auto g = LoadedTable(set);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildTreeNodes(*g, *g, *g).data());
}
BENCHMARK(BM_BuildNodesOnly)->Unit(benchmark::kMillisecond);

void BM_EncodeAndWriteParamFile(benchmark::State& state)
{
    const LargeSet set;
    const auto g = LoadedTable(set);
    const QString path = set.Path("set.lpf");
    for (auto _ : state) {
        // Encoding and writing are timed together, and each iteration writes to the same path.
        const QString error = WriteParamFile(path, EncodeParamFile(*g, g->ComboVN.SelectedText()));
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_EncodeAndWriteParamFile)->Unit(benchmark::kMillisecond);

void BM_ReadAndApplyParamFile(benchmark::State& state)
{
    const LargeSet set;
    const auto g = LoadedTable(set);
    const QString path = set.Path("set.lpf");
    (void)WriteParamFile(path, EncodeParamFile(*g, g->ComboVN.SelectedText()));
    // The file was written once before the loop; opening, parsing and applying it are all timed.
    // The records go back into the table they were encoded from.
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const ParamFileData data = ReadParamFileData(&file);
        if (data.records.size() != MaxParams + 1)
            state.SkipWithError("the parameter file was not read completely");
        (void)ApplyParamRecords(*g, data);
    }
}
BENCHMARK(BM_ReadAndApplyParamFile)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Takes the benchmark flags out of argc and argv, and must come before the run that obeys
    // them.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
