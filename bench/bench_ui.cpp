// The main window's tree on a full-size table: a rebuild from the tables (collapsed and with
// every group open), a root check box passed down to every node, and a search typed key by key.

#include "core/TreeBuilder.h"
#include "params/ui/ParamTreeModel.h"
#include "shell/Engine.h"
#include "shell/ui/FrmMain.h"
#include "shell/ui/StartUp.h"
#include "shell/ui/WindowsFrontend.h"
#include "support/FakeSerialPort.h"
#include "support/LargeDefinitions.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kembrix;

// Members are built in declaration order, so engine finds g, frontend and port ready, and main
// finds engine. Destruction runs backwards with main first, so the destructor detaches the front
// end while main still exists; frontend outlives it and would otherwise stay attached to a
// destroyed window.
struct Window {
    Window()
    {
        test::WriteLargeDefinitions(folder.path(), test::MakeLargeDefinitions(2000));
        g->Inipath = folder.path() + QLatin1Char('/');
        frontend.Attach(&main);
        frontend.SetMessageSink([](const QString&) {});
        StartUp(engine, main);
        QCoreApplication::processEvents();
    }
    ~Window() { frontend.Attach(nullptr); }
    QTemporaryDir folder;
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    WindowsFrontend frontend{*g};
    test::FakeSerialPort port;
    Engine engine{*g, frontend, port};
    FrmMain main{engine};
};

void BM_RebuildTree(benchmark::State& state)
{
    Window w;
    w.g->NodeExpanded.fill(state.range(0) != 0);
    for (auto _ : state) {
        w.engine.core.ReInit(2);
        QCoreApplication::processEvents();  // layout and paint
    }
    state.counters["nodes"] = w.main.TreeModel().NodeCount();
}
BENCHMARK(BM_RebuildTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RootCheckPassedDown(benchmark::State& state)
{
    Window w;
    QAbstractItemModel* shown = w.main.Tree().model();
    const QModelIndex root = shown->index(0, 0);
    bool checked = true;
    for (auto _ : state) {
        checked = !checked;
        shown->setData(root, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);  // as the person does
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RootCheckPassedDown)->Unit(benchmark::kMillisecond);

// "nummer 19" typed into the search field, each key followed by the view's layout and paint:
// "n" keeps all 2000 parameters and opens every group, the last key leaves 111.
void BM_SearchTyped(benchmark::State& state)
{
    Window w;
    auto* field = w.main.findChild<QLineEdit*>("searchField");
    const QByteArray typed = "nummer 19";
    for (auto _ : state) {
        for (const char key : typed) {
            QTest::keyClick(field, key);
            QCoreApplication::processEvents();
        }
        state.PauseTiming();
        field->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["keys"] = double(typed.size());  // the time shown is for all of them
}
BENCHMARK(BM_SearchTyped)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which loads the platform plugin in its constructor; a value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
