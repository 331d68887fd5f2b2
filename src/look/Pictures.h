#pragma once

#include <QStringView>

#include <array>
#include <cstddef>
#include <type_traits>

// The pictures of buttons and menu items, each named for what it shows.
// Floppy, AddPerson and DiscBox are shown nowhere yet.
enum class CommandPicture
{
    Plus,
    Refresh,
    ArrowUp,
    ArrowDown,
    ClearPage,
    Power,
    Cross,
    DeleteDisc,
    EditDisc,
    AddDisc,
    Floppy,
    Information,
    Door,
    Pencil,
    AddPerson,
    Tools,
    Tick,
    Bell,
    Box,
    ThreeBars,
    DiscBox,
    People,
    World,
};

// The pictures of the disc table's rows; every row shows Disc.
enum class RowPicture
{
    Disc,
    EditedDisc,
    TwoDiscs,
    EditedDiscs,
    SmallDisc,
};

// A picture and the name of its files in the look resources' icons folder:
// NAME.png at 16 pixels and NAME@2x.png at 32, for 200 % screens.
template <typename Picture> struct PictureFile
{
    Picture picture;
    QStringView name;
};

// Every picture of each kind, in the order of its enum.
inline constexpr std::array<PictureFile<CommandPicture>, 23> kCommandPictureFiles = {{
    {CommandPicture::Plus, u"command-plus"},
    {CommandPicture::Refresh, u"command-refresh"},
    {CommandPicture::ArrowUp, u"command-arrow-up"},
    {CommandPicture::ArrowDown, u"command-arrow-down"},
    {CommandPicture::ClearPage, u"command-clear-page"},
    {CommandPicture::Power, u"command-power"},
    {CommandPicture::Cross, u"command-cross"},
    {CommandPicture::DeleteDisc, u"command-delete-disc"},
    {CommandPicture::EditDisc, u"command-edit-disc"},
    {CommandPicture::AddDisc, u"command-add-disc"},
    {CommandPicture::Floppy, u"command-floppy"},
    {CommandPicture::Information, u"command-information"},
    {CommandPicture::Door, u"command-door"},
    {CommandPicture::Pencil, u"command-pencil"},
    {CommandPicture::AddPerson, u"command-add-person"},
    {CommandPicture::Tools, u"command-tools"},
    {CommandPicture::Tick, u"command-tick"},
    {CommandPicture::Bell, u"command-bell"},
    {CommandPicture::Box, u"command-box"},
    {CommandPicture::ThreeBars, u"command-three-bars"},
    {CommandPicture::DiscBox, u"command-disc-box"},
    {CommandPicture::People, u"command-people"},
    {CommandPicture::World, u"command-world"},
}};

inline constexpr std::array<PictureFile<RowPicture>, 5> kRowPictureFiles = {{
    {RowPicture::Disc, u"row-disc"},
    {RowPicture::EditedDisc, u"row-edited-disc"},
    {RowPicture::TwoDiscs, u"row-two-discs"},
    {RowPicture::EditedDiscs, u"row-edited-discs"},
    {RowPicture::SmallDisc, u"row-small-disc"},
}};

// The tables are looked up by the enum's value: each entry at its place, and
// the last enumerator last.
template <typename Files> constexpr bool inEnumOrder(const Files &files)
{
    for (std::size_t i = 0; i < files.size(); ++i)
        if (static_cast<std::size_t>(files[i].picture) != i)
            return false;
    return true;
}
static_assert(inEnumOrder(kCommandPictureFiles) &&
              kCommandPictureFiles.back().picture == CommandPicture::World);
static_assert(inEnumOrder(kRowPictureFiles) &&
              kRowPictureFiles.back().picture == RowPicture::SmallDisc);

// Every picture of a kind (CommandPicture or RowPicture), with its files' names.
template <typename Picture> constexpr const auto &pictureFiles()
{
    static_assert(std::is_same_v<Picture, CommandPicture> || std::is_same_v<Picture, RowPicture>);
    if constexpr (std::is_same_v<Picture, CommandPicture>)
        return kCommandPictureFiles;
    else
        return kRowPictureFiles;
}
