#pragma once

#include "ScriptedSystem.h"
#include "TestSupport.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QTemporaryDir>

// A temporary data folder for a test's windows or run, with what they ask of
// the system answered from a script and the user's folders kept apart.
class DataFolderFixture
{
public:
    DataFolderFixture()
    {
        QApplication::setApplicationName(QStringLiteral("Lendora"));
        TestSupport::isolateUserFolders();
    }
    DataFolderFixture(const DataFolderFixture &) = delete;
    DataFolderFixture &operator=(const DataFolderFixture &) = delete;

    QString folder() const { return m_dir.path() + u'/'; }
    // Names may be the program's own (DataFiles::kCatalogue) or a test's.
    QString file(QStringView name) const { return m_dir.filePath(name.toString()); }
    void write(QStringView name, const QByteArray &bytes)
    {
        TestSupport::writeFile(file(name), bytes);
    }
    QByteArray read(QStringView name) const { return TestSupport::readFile(file(name)); }

    ScriptedSystem system;

private:
    QTemporaryDir m_dir;
};
