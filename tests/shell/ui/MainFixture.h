#pragma once
// The windows on a fake device and the small test configuration: one engine, one main window,
// messages recorded instead of shown, file dialogs answered from a script. A test takes the
// messages it expects (TakeMessage); one left at the end fails the test.

#include "core/FileChooser.h"
#include "core/ui/TreeAdapter.h"
#include "shell/Engine.h"
#include "shell/ui/FrmMain.h"
#include "shell/ui/StartUp.h"
#include "shell/ui/WindowsFrontend.h"
#include "support/ExpectedMessages.h"
#include "support/FakeSerialPort.h"
#include "support/SmallConfig.h"

#include <QStringList>
#include <QTest>
#include <QTreeWidget>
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

    QTreeWidget& Tree() { return main.Tree().Widget(); }
    // The node with this key, nullptr when there is none.
    QTreeWidgetItem* Node(const QString& key)
    {
        for (int i = 1; i <= main.Tree().Count(); ++i) {
            if (TreeAdapter::KeyOf(main.Tree().Item(i)) == key)
                return main.Tree().Item(i);
        }
        return nullptr;
    }
    static bool Checked(const QTreeWidgetItem* item) { return item->checkState(0) == Qt::Checked; }

    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    SmallConfig config;
    WindowsFrontend frontend{*g};
    FakeSerialPort port;
    Engine engine{*g, frontend, port};
    FrmMain main{engine};
    ScriptedChooser chooser;
    QStringList messages;
};

}  // namespace kembrix::test
