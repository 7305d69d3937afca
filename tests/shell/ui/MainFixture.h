#pragma once
// The windows on a fake device and the small test configuration: one engine, one main window,
// messages recorded instead of shown, file dialogs answered from a script. A test takes the
// messages it expects (TakeMessage); one left at the end fails the test.

#include "core/FileChooser.h"
#include "params/ui/ParamTreeFilter.h"
#include "params/ui/ParamTreeModel.h"
#include "shell/Engine.h"
#include "shell/ui/FrmMain.h"
#include "shell/ui/StartUp.h"
#include "shell/ui/WindowsFrontend.h"
#include "support/ExpectedMessages.h"
#include "support/FakeSerialPort.h"
#include "support/SmallConfig.h"

#include <QStringList>
#include <QTest>
#include <QTreeView>
#include <QVector>

#include <memory>

namespace kembrix::test {

// Answers the file dialogs from a queue (empty answer = cancel) and records every request.
class ScriptedChooser : public FileChooser {
public:
    struct Request {
        QString kind, title, startDir, filter;
    };
    QStringList answers;
    QVector<Request> requests;
    QString chosenFilter;  // the filter entry the person picks in a save dialog

    QString OpenFile(const QString& title, const QString& startDir, const QString& filter) override
    {
        return Take({QStringLiteral("open"), title, startDir, filter});
    }
    QString SaveFile(const QString& title, const QString& startDir, const QString& filter) override
    {
        return Take({QStringLiteral("save"), title, startDir, filter});
    }
    QString ChosenFilter() const override { return chosenFilter; }

private:
    QString Take(const Request& request)
    {
        requests << request;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

struct MainFixture {
    MainFixture()
    {
        frontend.Attach(&main);
        frontend.SetMessageSink([this](const QString& text) { messages << text; });
        main.SetFileChooser(&chooser);
        config.Apply(*g);
    }
    ~MainFixture()
    {
        frontend.Attach(nullptr);
        FailOnLeftoverMessages(messages, "window fixture");
    }

    // The first message containing part, removed from messages; fails the test when none does.
    QString TakeMessage(const QString& part) { return test::TakeMessage(messages, part); }
    // All messages so far, in order; none is left to fail the test.
    QStringList TakeMessages()
    {
        QStringList all = messages;
        messages.clear();
        return all;
    }

    // Start-up as the program does it.
    void Start()
    {
        StartUp(engine, main);
        (void)QTest::qWaitForWindowExposed(&main);
    }

    QTreeView& Tree() { return main.Tree(); }
    // The model's node named as the tree's keys are written ("R", "K 3", "sK 12"); invalid
    // when the tree has none.
    QModelIndex Node(const QString& key)
    {
        ParamTreeModel& model = main.TreeModel();
        if (key == QLatin1String("R"))
            return model.NodeAt(1);
        const bool param = key.startsWith(QLatin1String("sK"));
        const int n = key.mid(param ? 2 : 1).trimmed().toInt();
        return param ? model.ParameterNode(n) : model.GroupNode(n);
    }
    // The same node as the view shows it; invalid while a filter hides it.
    QModelIndex Shown(const QString& key) { return main.TreeFilter().mapFromSource(Node(key)); }
    bool Hidden(const QString& key) { return !Shown(key).isValid(); }
    QString Text(const QString& key) { return Node(key).data().toString(); }
    bool Checked(const QString& key) { return Node(key).data(Qt::CheckStateRole).toInt() == Qt::Checked; }
    bool Expanded(const QString& key) { return Tree().isExpanded(Shown(key)); }
    // As the person does: the view's check box and expander.
    void UserCheck(const QString& key, bool checked)
    {
        Tree().model()->setData(Shown(key), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    void SetExpanded(const QString& key, bool expanded) { Tree().setExpanded(Shown(key), expanded); }
    // A click x pixels into the node's row (60: on its text; 10: on its check box).
    void Click(const QString& key, int x = 60)
    {
        const QModelIndex shown = Shown(key);
        Tree().scrollTo(shown);
        const QRect rect = Tree().visualRect(shown);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, QPoint(rect.left() + x, rect.center().y()));
    }
    int NodeIndex(const QString& key) { return Node(key).data(ParamTreeModel::NodeIndexRole).toInt(); }
    // The keys of every node in creation order whose check box is set.
    QStringList CheckedNodes();

    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    SmallConfig config;
    WindowsFrontend frontend{*g};
    FakeSerialPort port;
    Engine engine{*g, frontend, port};
    FrmMain main{engine};
    ScriptedChooser chooser;
    QStringList messages;
};

inline QStringList MainFixture::CheckedNodes()
{
    QStringList keys;
    ParamTreeModel& model = main.TreeModel();
    for (int i = 1; i <= model.NodeCount(); ++i) {
        const QModelIndex node = model.NodeAt(i);
        if (node.data(Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        switch (node.data(ParamTreeModel::KindRole).toInt()) {
        case TreeRow::Root: keys << QStringLiteral("R"); break;
        case TreeRow::Group: keys << QStringLiteral("K %1").arg(node.data(ParamTreeModel::GroupNumberRole).toInt()); break;
        default: keys << QStringLiteral("sK %1").arg(node.data(ParamTreeModel::ParamIndexRole).toInt()); break;
        }
    }
    return keys;
}

}  // namespace kembrix::test
