#pragma once
// One parameter to and from the controller: the record layout of each Typ (single records,
// long values over two records, characters packed two to a record, texts over several
// records) and the scaled value it stands for.

#include <QString>

namespace kembrix {

struct ParamTable;
class Link;
class ReportLog;
class Frontend;

enum class ReadOutcome { Number, Text, Failed, Nothing, NoAddress };

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Nothing;
    qint32 number = 0;
    QString text;
    bool complete = true;  // false: a text cut short by a failed record
};

enum class WriteOutcome { Written, Failed, NoAddress, Nothing };

[[nodiscard]] ReadResult ReadParam(Link& link, ParamTable& g, ReportLog& log, int i);
[[nodiscard]] WriteOutcome WriteParam(Link& link, ParamTable& g, ReportLog& log, Frontend& frontend, int i);

}  // namespace kembrix
