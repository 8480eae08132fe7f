// Finds and loads the lab module with QLibrary.
#include "gui/main_window/lab_module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace quorelix {
namespace {

constexpr const char* kModuleFile = "quorelix_lab.so";

// Returns a reference to the function's static, so SetLabModuleFactory can assign through it. Null
// means that the module comes from a file.
LabModuleFactory& FactoryOverride()
{
    static LabModuleFactory factory = nullptr;
    return factory;
}

}  // namespace

QStringList LabModuleCandidates()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    // cleanPath folds any ".." in the relative folder: /opt/bin with ../lib would give /opt/lib,
    // which also reads better in the error text.
    return {QDir(programDir).filePath(kModuleFile),
            QDir::cleanPath(programDir + "/" + QUORELIX_RELATIVE_MODULE_DIR + "/" + kModuleFile)};
}

LabModuleFactory LoadLabModuleFactory(const QString& path, QString* error)
{
    // The library stays loaded to the end of the run: the lab window's code lives in it.
    QLibrary library(path);
    if (!library.load()) {
        if (error) *error = library.errorString();
        return nullptr;
    }
    // The cast is unchecked, so the exported function must match LabModuleFactory exactly, and its
    // name must be exported unmangled for resolve to find it.
    auto factory = reinterpret_cast<LabModuleFactory>(library.resolve(kLabModuleFactoryName));
    if (factory == nullptr && error) *error = library.errorString();
    return factory;
}

std::unique_ptr<LabModule> CreateLabModule(LabHost& host, QString* error)
{
    LabModuleFactory factory = FactoryOverride();
    QStringList reasons;
    for (const QString& path : LabModuleCandidates()) {
        // Ends the search both when a factory was set beforehand, before any file is touched, and
        // when the previous candidate loaded.
        if (factory != nullptr) break;
        if (!QFileInfo::exists(path)) {
            reasons << path + ": not found";
            continue;
        }
        QString reason;
        factory = LoadLabModuleFactory(path, &reason);
        // Reasons add up over the candidates and are shown only if all fail: one missing and one
        // unloadable file give two lines.
        if (factory == nullptr) reasons << reason;
    }
    if (factory == nullptr) {
        if (error)
            *error = "The lab sheet and the reports are not available: their module could not be loaded.\n" +
                     reasons.join('\n');
        return nullptr;
    }
    return std::unique_ptr<LabModule>(factory(&host));
}

// Affects only modules created afterwards; a form that already holds one keeps it.
void SetLabModuleFactory(LabModuleFactory factory)
{
    FactoryOverride() = factory;
}

}  // namespace quorelix
