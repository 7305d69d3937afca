#pragma once
// Building the simulated controller from a version table: the chosen version's command
// letters, its version answer, and its records filled with the defaults of its parameters
// (or with the values of a parameter file, matched by Ident).

#include "sim/ControllerModel.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace kembrix::sim {

struct SetupOptions {
    QString iniPath;         // the version table; its folder holds the other files
    QString version;         // VersionNr to load; empty: the first version
    QString loadFile;        // a parameter file (*.lpf) whose values replace the defaults
    std::optional<int> art;  // installation-type number; unset: the file's, else 0
    int address = 1;
};

struct SetupResult {
    std::unique_ptr<ControllerModel> model;  // null when the set-up failed
    QString versionName;
    QString error;         // why there is no model
    QStringList warnings;  // files read only in part, a file made for another version, ...
};

// The data text of the version answer that the program turns back into this name:
// four characters of head and four hex digits, e.g. "HZR-012.3" -> "HZR-007B",
// "ABCD-025.5" -> "ABCD00FF". nullopt for a name no controller answer can produce.
[[nodiscard]] std::optional<QByteArray> VersionAnswerData(const QString& versionName);

[[nodiscard]] SetupResult BuildController(const SetupOptions& options);

}  // namespace kembrix::sim
