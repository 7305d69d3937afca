#pragma once
// Message boxes a test expects: the test takes each one it expects; whatever is left when the
// recording ends is a message nobody expected and fails the test.

#include <QString>
#include <QStringList>

namespace kembrix::test {

// Removes and returns the first message that contains part. When none does, the test fails
// with the messages there are, and the result is empty.
QString TakeMessage(QStringList& messages, const QString& part);

// Every message left is reported as a failure of the running test, naming it and where it was
// recorded; the list is emptied so that it is reported once.
void FailOnLeftoverMessages(QStringList& messages, const char* recorder);

}  // namespace kembrix::test
