#pragma once
// The mark each radio group of the menu bar shows. GTK moves a group's mark
// before the item's command runs; a command the engine refuses puts the
// mark back on the item the group showed before.
class wxMenuItem;

// The group of a radio item now shows it (other items are ignored).
void note_radio_mark(wxMenuItem* item);
// The item the group of `item` showed last, or null when none is known.
wxMenuItem* radio_mark_before(wxMenuItem* item);
// A new menu bar holds new items: nothing is known of its groups.
void forget_radio_marks();
