#pragma once

#include "Pictures.h"
#include "ReferenceList.h"

#include <QStringView>

#include <array>

// What the windows show of each of the three lists: the picture of every
// button and menu item that opens it, and the disc dialog's field that offers
// its entries (without the colon).
struct ListShown
{
    ListKind kind;
    CommandPicture picture;
    QStringView field;
};

// In the order of ListKind, which is also the order the disc dialog reads them.
inline constexpr std::array<ListShown, 3> kListsShown = {{
    {ListKind::People, CommandPicture::People, u"Кому отдан"},
    {ListKind::Content, CommandPicture::Box, u"Содержимое"},
    {ListKind::Types, CommandPicture::ThreeBars, u"Тип"},
}};

static_assert(kListsShown[0].kind == kListKinds[0] && kListsShown[1].kind == kListKinds[1] &&
              kListsShown[2].kind == kListKinds[2]);

inline const ListShown &shown(ListKind kind)
{
    return kListsShown[size_t(kind)];
}

// One control (or other value) of a window for each list, addressed by kind.
template <typename T> class PerList
{
public:
    PerList() = default;
    PerList(T people, T content, T types) : m_values{people, content, types} {}
    T operator[](ListKind kind) const { return m_values[size_t(kind)]; }

private:
    std::array<T, 3> m_values{};
};
