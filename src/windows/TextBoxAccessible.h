#pragma once

// Every text box (QLineEdit, and the boxes of the drop-downs) as a screen
// reader meets it: the same as Qt's, but for its text attributes. A text box
// has none, and Qt 6.4 says so by a run of no characters at each offset;
// Orca joins the text of a line from those runs and drops its last letter
// ("15.12.202"). Here the whole text is one run.
namespace TextBoxAccessible {

// Makes every text box made from now on use it; once is enough, more does
// no harm.
void install();

} // namespace TextBoxAccessible
