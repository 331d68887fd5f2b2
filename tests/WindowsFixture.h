#pragma once

#include "Catalogue.h"
#include "CatalogueWindows.h"
#include "DataFolderFixture.h"
#include "RunWindows.h"

#include <memory>

// The windows over the catalogue of a temporary data folder, made and
// connected as a run makes them, with no run around them: start() opens the
// catalogue before any window shows, stop() closes it (every file written,
// each note shown) and then the windows go.
class WindowsFixture : public DataFolderFixture
{
public:
    ~WindowsFixture() { stop(); }

    void start()
    {
        m_catalogue = std::make_unique<Catalogue>(folder());
        m_windows = std::make_unique<CatalogueWindows>(*m_catalogue, system);
        m_windows->open();
    }
    void stop()
    {
        if (!m_windows)
            return;
        system.showNotices(m_windows->close());
        m_windows.reset();
        m_catalogue.reset();
    }

private:
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<CatalogueWindows> m_windows;
};
