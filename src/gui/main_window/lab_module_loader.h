// Loading the lab module (quorelix_lab.so) on first use. It is looked for
// beside the program (the build tree) and in the program's installed library
// folder, found from the program's own place as the data folder is.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "gui/lab_window/lab_module.h"

namespace quorelix {

// The paths tried, in order.
QStringList LabModuleCandidates();

// Loads the module file at `path` and returns its factory; nullptr with the
// loader's reason in *error.
LabModuleFactory LoadLabModuleFactory(const QString& path, QString* error);

// The module for `host`: from the factory set for tests, else from the first
// candidate that loads. nullptr with a message for the user in *error.
std::unique_ptr<LabModule> CreateLabModule(LabHost& host, QString* error);

// Tests link the module's code and hand its factory over directly; nullptr
// goes back to loading the file.
void SetLabModuleFactory(LabModuleFactory factory);

}  // namespace quorelix
