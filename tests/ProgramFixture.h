#pragma once

#include "Controls.h"
#include "DiscDialog.h"
#include "DiscTable.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "Program.h"
#include "RunWindows.h"
#include "ScriptedMessageBoxes.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

// A whole run of the program in a temporary data folder, ended by stop() as
// the program ends it: the catalogue closed (every file written), then the
// windows destroyed.
class ProgramFixture
{
public:
    ProgramFixture()
    {
        QApplication::setApplicationName(QStringLiteral("Lendora"));
        TestSupport::isolateUserFolders();
    }
    ~ProgramFixture() { stop(); }
    ProgramFixture(const ProgramFixture &) = delete;
    ProgramFixture &operator=(const ProgramFixture &) = delete;

    QString folder() const { return m_dir.path() + u'/'; }
    // Names may be the program's own (DataFiles::kCatalogue) or a test's.
    QString file(QStringView name) const { return m_dir.filePath(name.toString()); }
    void write(QStringView name, const QByteArray &bytes)
    {
        TestSupport::writeFile(file(name), bytes);
    }
    QByteArray read(QStringView name) const { return TestSupport::readFile(file(name)); }

    void start() { m_program = std::make_unique<Program>(folder()); }
    // Shows the main window and runs the event loop until the run is ended.
    int run() { return m_program->run(); }
    // Ends the run as the program ends it: finished, then its windows gone.
    void stop()
    {
        if (m_program)
            m_program->finish();
        m_program.reset();
    }
    bool running() const { return m_program != nullptr; }

    ScriptedMessageBoxes boxes;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Program> m_program;
};

enum class AfterAnswer
{
    Close,    // closes the window unless the action did
    LeaveOpen // for an action that ends the run, which must close it itself
};

// Answers the modal window that the code run next opens with exec(): runs
// action on it once it shows (after a wait of delayMs where the test needs
// one), then closes it unless asked not to. No modal window fails the test.
inline void whenModalShows(std::function<void(QWidget *)> action,
                           AfterAnswer after = AfterAnswer::Close, int delayMs = 0)
{
    QTimer::singleShot(delayMs, [action, after] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        action(modal);
        if (after == AfterAnswer::Close && modal->isVisible())
            modal->close();
    });
}

// The main window's disc table, found as a test finds every control.
inline DiscTable *discTable()
{
    return control<DiscTable>(mainWindow(), "discTable");
}

// Types a disc's title, content and person into the disc dialog, and its type
// unless that is left out (the box then keeps what it shows).
inline void fillDiscForm(const QString &title, const QString &content, const QString &person,
                         const std::optional<QString> &type = std::nullopt)
{
    control<QLineEdit>(discDialog(), "titleEdit")->setText(title);
    if (type)
        control<QComboBox>(discDialog(), "typeBox")->setEditText(*type);
    control<QComboBox>(discDialog(), "contentBox")->setEditText(content);
    control<QComboBox>(discDialog(), "personBox")->setEditText(person);
}
