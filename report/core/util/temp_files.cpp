#include "report/core/util/temp_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace report {

namespace {

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

std::string frxGetTempPath()
{
    return WithSlash(QDir::tempPath().toStdString());
}

std::string frxCreateTempFile()
{
    return frxCreateTempFileIn({});
}

std::string frxCreateTempFileIn(const std::string& folder, const std::string& prefix)
{
    const std::string dir = folder.empty() ? frxGetTempPath() : WithSlash(folder);
    std::string name = dir + prefix + "XXXXXX.tmp";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = mkstemps(buffer.data(), 4);
    if (fd < 0)
        throw plat::EFCreateError(plat::FileCreateErrorMessage(name, errno));
    ::close(fd);
    return std::string(buffer.data());
}

std::string frxGetModuleFileName()
{
    return QCoreApplication::applicationFilePath().toStdString();
}

std::string frxGetModuleFolder()
{
    return WithSlash(QCoreApplication::applicationDirPath().toStdString());
}

bool frxDirectoryExists(const std::string& path)
{
    return !path.empty() && QFileInfo(QString::fromStdString(path)).isDir();
}

} // namespace report
