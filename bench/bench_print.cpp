// Printing a full parameter table: the list of 2000 parameters laid out and every page written
// to a PDF file, portrait and landscape, as "Drucken" prints it with one copy.

#include "print/paint/PdfOutput.h"
#include "print/paint/PrintFont.h"
#include "print/PrintFixtures.h"
#include "print/PrintPage.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kembrix;

namespace {

// 2000 parameters in 100 groups of 20 (2101 printed lines).
std::unique_ptr<Globals> FullTable()
{
    // Built once per benchmark, ahead of the timed loop, so the cost of making the table stays out
    // of the figures.
    auto g = test::MakeGlobals("V4.01", "A1");
    test::FillLines(*g, 2101, 20);
    g->ParamFileName = QStringLiteral("C:\\Service\\Kunden\\Anlage Nord\\Regler 1\\werte.lpf");
    return g;
}

void BM_LayoutAllPages(benchmark::State& state)
{
    const auto g = FullTable();
    const bool landscape = state.range(0) != 0;
    PrintPage page(PrintTextWidth());
    // The font tables are filled once here, so the loop times layout, tree and page selection but
    // not this set-up.
    page.FillFontTables();
    page.Zoom = 1;
    for (auto _ : state) {
        page.Layout(*g, landscape);
        page.MakeTree(*g);
        // SelectPage takes no page number: the loop counts in the page object's own CurrentPage,
        // from 1 up to and including PageCount, which is read after Layout and MakeTree.
        for (page.CurrentPage = 1; page.CurrentPage <= page.PageCount; ++page.CurrentPage)
            page.SelectPage(*g);
        benchmark::DoNotOptimize(page.Footer());
    }
    state.counters["pages"] = page.PageCount;
}
// Arg(0) runs portrait and Arg(1) landscape.
BENCHMARK(BM_LayoutAllPages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PrintAllPagesToPdf(benchmark::State& state)
{
    const auto g = FullTable();
    const bool landscape = state.range(0) != 0;
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("liste.pdf"));
    for (auto _ : state) {
        // An empty string means success. Each pass prints to the same path, so the size read after
        // the loop is that of one PDF, not a sum.
        const QString error = PrintToPdf(*g, pdf, landscape);
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    state.counters["bytes"] = double(QFileInfo(pdf).size());
}
BENCHMARK(BM_PrintAllPagesToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // This must precede the QGuiApplication, which picks its platform plug-in on construction. The
    // offscreen one needs no display; a non-empty value from the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
