#pragma once

#include <QChar>
#include <QStringView>

// The names of the program's files in its data folder and the separator of
// the catalogue's values: the one place they are spelled.
namespace DataFiles {

inline constexpr QStringView kCatalogue = u"Collection.dat";
inline constexpr QStringView kPeople = u"Peoples.dat";
inline constexpr QStringView kContent = u"Content.dat";
inline constexpr QStringView kTypes = u"Types.dat";
// Held beside the catalogue by the copy of the program that has it open.
inline constexpr QStringView kLock = u"Collection.dat.lock";
// Between the values of a catalogue line: no value can hold it.
inline constexpr QChar kSeparator = u'|';

} // namespace DataFiles
