#pragma once
// The files the style and variables editors load (style sets ".zs3", dictionaries ".zd3"): the
// whole XML document is read and its root element checked before anything is changed, so a
// damaged file or a file of another kind leaves the editor's working copy as it was and the
// user is told which file was refused and why.
#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace report {

class TfrxXMLItem;

// Reads the file; when its root element bears rootName (ignoring case) gives the root and the
// document's ANSI-strings flag to load, else shows an error message naming the file. True when
// loaded.
bool frxLoadXMLSetFile(const std::string& fileName, const char* rootName,
                       const std::function<void(TfrxXMLItem* root, bool ansiStrings)>& load);

// Runs the save; a failure is shown in an error message naming the file. True when saved.
bool frxSaveXMLSetFile(const std::string& fileName, const std::function<void(const std::string&)>& save);

// Asks for the file to open or to save through the file dialog, with the filter (pairs
// "description|mask") and the extension a name without one gets; in the folder when one is given.
// Empty when nothing was chosen.
std::string frxChooseSetFile(QWidget* parent, bool save, const QString& filter, const QString& extension,
                             const std::string& folder = {});

} // namespace report
