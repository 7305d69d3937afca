#pragma once
// A scripted person for engine tests: records every message, log line, choice and busy change,
// and answers choices from a script (Button1 when the script is empty). A test takes the
// message boxes it expects (TakeMessage); one left when the front end goes away fails the test.

#include "core/Frontend.h"
#include "core/Globals.h"
#include "support/ExpectedMessages.h"

#include <QStringList>
#include <QVector>
#include <functional>

namespace kembrix::test {

class RecordingFrontend : public Frontend {
public:
    explicit RecordingFrontend(Globals& g) : g_(g) {}
    ~RecordingFrontend() override;

    // The first message containing part, removed from messages; fails the test when none does.
    QString TakeMessage(const QString& part);
    // All messages so far, in order; none is left to fail the test.
    QStringList TakeMessages();

    struct Choice {
        QString label, button1, button2;
    };

    // Answers given to the next choices, in order (1 or 2).
    QVector<int> choiceAnswers;
    // Called on every event pump (e.g. to press "Abbrechen" at a chosen moment).
    std::function<void()> onPump;
    // Called after each progress report is recorded.
    std::function<void()> onProgress;

    QStringList messages;
    QStringList warnings;
    QVector<Choice> choices;
    QVector<bool> busyChanges;
    int pumps = 0;
    int treeRebuilds = 0;
    int listChanges = 0;
    int raises = 0;
    int reportShown = 0;
    struct Progress {
        int done, total;
        QString text;
    };
    QVector<Progress> progress;
    QStringList summaries;

    void PumpEvents() override;
    void MessageBox(const QString& text) override { messages << text; }
    void Warning(const QString& text) override { warnings << text; }
    void ShowChoice(const QString& label, const QString& b1, const QString& b2) override;
    void RaiseMain() override { ++raises; }
    void SetBusy(bool busy) override { busyChanges << busy; }
    void ShowReport() override { ++reportShown; }
    void RebuildTree() override { ++treeRebuilds; }
    void ListsChanged() override { ++listChanges; }
    void ShowProgress(int done, int total, const QString& text) override
    {
        progress << Progress{done, total, text};
        if (onProgress)
            onProgress();
    }
    void ShowSummary(const QString& text) override { summaries << text; }

private:
    Globals& g_;
};

}  // namespace kembrix::test
