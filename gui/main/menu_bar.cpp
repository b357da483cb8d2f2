// The menu bar of the main frame. Every menu is described by a table of
// its items in order; the builder walks the tables, leaving out the items
// of the full interface when the simple one is asked for.
#include "gui/main/menu_bar.h"

#include "gui/main/globals.h"
#include "gui/main/menu_pictures.h"
#include "gui/main/radio_marks.h"
#include "gui/main/tight_controls.h"
#include "model/settings.h"
#include "platform/words.h"

#include <wx/bitmap.h>
#include <wx/menu.h>

// Turns constant tables of items into the main frame's wxWidgets menu bar and keeps track of the
// bar in use. new_menu_bar builds one menu per row through build_menu, which calls itself for
// submenus; the result becomes current only when adopt_menu_bar takes it, destroys the replaced
// bar, takes "Assume" off at the simple interface and writes the titles. The shared state is this
// pointer, null until the first adoption, and the detached "Assume" menu. Building and adopting
// each read the interface level, so it must not change between the two calls. No check or radio
// marks are set on the new items here.
wxMenuBar* g_menu_bar = nullptr;

namespace {

// build_menu handles IK_SEP and IK_SUB in cases of their own and sends the other three to its
// default branch, where the kind becomes a wxItemKind. A new kind would therefore be built as a
// normal item unless a case is added for it.
enum item_kind : u8 { IK_NORMAL, IK_CHECK, IK_RADIO, IK_SEP, IK_SUB };
// An entry marked ALL is built at both levels; there is no mark for an item of the simple
// interface alone. Separators carry a level too, so that a group and its separator go together:
// without the FULL separator after item 187, the simple "Puzzle" menu would show two separators in
// a row before "Load Puzzle".
enum item_level : u8 { ALL, FULL };  // FULL: built only at the full interface

// Menus in bar order, then the submenus.
enum menu_index : i8 {
  // The values index menu_defs, and the M_ ones are also the bar rows: new_menu_bar casts its row
  // counter straight to this type. M_PUZZLE has to be 0 and the M_ names must stay together, ahead
  // of the S_ names, in the order of the title arrays. NO_SUB at -1 keeps the count from 0, which
  // makes MENU_DEFS (22) the number of tables.
  NO_SUB = -1,
  M_PUZZLE, M_COPY, M_EDIT, M_ASSUME, M_VIEW, M_TOOLS, M_KEMRA, M_EXEC, M_SETTINGS, M_STYLE, M_HELP,
  S_SAVE_IMAGES, S_IMAGE_BACKGROUND, S_PATTERN, S_PASTE_LOGIC, S_COPY_OTHER, S_VSET_TRUTHS, S_INTERNAL,
  S_MAKER, S_GRID_SIZE, S_PREFERENCES, S_3D,
  MENU_DEFS
};

// One row of a menu table. The entries are constant and hold only pointers to string literals, so
// the tables can be walked again for each rebuild and nothing in them needs freeing.
struct menu_entry {
  // The command id sent when the item is chosen. It is not unique: the submenu openers share 577,
  // except "Internal Settings" with 12, so a search by id cannot tell those openers apart.
  // Separators hold 0, which build_menu never reads.
  i32 id;
  // Decides which of the other fields count: for IK_SEP only the level is used, and sub is read
  // for IK_SUB alone.
  item_kind kind;
  // Tested before the kind, so it can drop a separator or a whole submenu just as it drops a
  // command.
  item_level level;
  // wxWidgets splits the text at the tab and registers the key itself, so "Load Puzzle\tCtrl-O"
  // shows "Load Puzzle" and answers Ctrl-O. A key written in brackets without a tab is only part
  // of the visible text and registers nothing.
  const char* label;  // text after a tab is the accelerator
  const char* help;   // shown in the status bar while the item is highlighted
  // Every IK_SUB entry must name its table. Left at NO_SUB, build_menu would index menu_defs with
  // -1, outside the array.
  menu_index sub = NO_SUB;  // the submenu an IK_SUB item opens
};

// clang-format off
const menu_entry m_puzzle_items[] = {
    {.id = 577, .kind = IK_SUB, .level = ALL, .label = "Save Images", .help = ".", .sub = S_SAVE_IMAGES},
    {.id = 577, .kind = IK_SUB, .level = FULL, .label = "Save Logic as Pattern", .help = ".", .sub = S_PATTERN},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 186, .kind = IK_NORMAL, .level = FULL, .label = "Store Logic Diagram",
     .help = "Store the current truth/link interconnect diagram. The puzzle must be saved to save the diagram to the file."},
    {.id = 187, .kind = IK_NORMAL, .level = FULL, .label = "Retrieve Logic Diagram",
     .help = "Retrieve the current  truth/link interconnect diagram from file, if present."},
    {.id = 0, .kind = IK_SEP, .level = FULL, .label = "", .help = ""},
    {.id = 188, .kind = IK_NORMAL, .level = ALL, .label = "Load Puzzle\tCtrl-O",
     .help = "Load the puzzle shown in the puzzle list, with settings."},
    {.id = 222, .kind = IK_NORMAL, .level = ALL, .label = "Delete Puzzle from File\tAlt-D",
     .help = "Delete puzzle shown in the puzzle list from the puzzle file."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 217, .kind = IK_NORMAL, .level = ALL, .label = "Save Puzzle to Selected",
     .help = "Save current puzzle and overwrite the puzzle shown in the puzzle list."},
    {.id = 220, .kind = IK_NORMAL, .level = ALL, .label = "Save Before Selected",
     .help = "Save current puzzle, inserting before the puzzle shown in the puzzle list."},
    {.id = 219, .kind = IK_NORMAL, .level = ALL, .label = "Save After Selected",
     .help = "Save current puzzle, inserting after the puzzle shown in the puzzle list."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 223, .kind = IK_NORMAL, .level = ALL, .label = "Resave This Puzzle\tCtrl-S",
     .help = "Resave the current puzzle and settings."},
    {.id = 218, .kind = IK_NORMAL, .level = ALL, .label = "Save as New Puzzle\tCtrl-A",
     .help = "Save current puzzle at the end of the puzzle list."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 224, .kind = IK_NORMAL, .level = ALL, .label = "Resave and Edit Notes",
     .help = "Resave the current puzzle and settings, edit notes in popup."},
    {.id = 225, .kind = IK_NORMAL, .level = FULL, .label = "Resave and Edit URL\tCtrl-U",
     .help = "Resave the current puzzle and settings, add or edit the puzzle's URL."},
    {.id = 0, .kind = IK_SEP, .level = FULL, .label = "", .help = ""},
    {.id = 226, .kind = IK_NORMAL, .level = FULL, .label = "Goto UR\tCtrl-G",
     .help = "Go to the URL saved in this puzzle."},
    {.id = 227, .kind = IK_NORMAL, .level = FULL, .label = "Set Browser",
     .help = "Set a path to your current browser location (the exe file)."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 5006, .kind = IK_NORMAL, .level = ALL, .label = "Exit\tAlt-X", .help = "Exit the program."},
};
// The openers nest: this submenu of "Puzzle" itself opens "Image Background Color", so build_menu
// goes three menus deep here. The tables must never lead back to a menu that is still being built,
// or that recursion would not end.
const menu_entry s_save_images_items[] = {
    {.id = 171, .kind = IK_NORMAL, .level = ALL, .label = "Save Grid Image",
     .help = "Save a .png image of the grid to a selected file, no raised border."},
    {.id = 168, .kind = IK_NORMAL, .level = ALL, .label = "Save Grid Image + Border",
     .help = "Save a .png image of the grid to a selected file, with a raised border."},
    {.id = 169, .kind = IK_NORMAL, .level = ALL, .label = "Select Region and Save (3D)",
     .help = "Save a .png image of a user selected region to a file, useful for 3D images."},
    {.id = 170, .kind = IK_NORMAL, .level = ALL, .label = "Save Image From Last Region",
     .help = "Save a .png image of the last user selected region to a file, useful for 3D images."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 97, .kind = IK_CHECK, .level = ALL, .label = "Save Thumbnail Files",
     .help = "Save a thumbnail file with the image."},
    {.id = 167, .kind = IK_CHECK, .level = ALL, .label = "Equal Thumb Size",
     .help = "Make all thumbs the same size."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 577, .kind = IK_SUB, .level = ALL, .label = "Image Background Color",
     .help = "Set the background color for the saved image.", .sub = S_IMAGE_BACKGROUND},
    {.id = 199, .kind = IK_NORMAL, .level = ALL, .label = "Set Image Directory",
     .help = "Choose a local directory for saving images."},
    {.id = 200, .kind = IK_NORMAL, .level = ALL, .label = "Set Image File Index",
     .help = "Set the starting index number for saved image filenames, increments for each save."},
};
// Neighbouring radio items form one group in wxWidgets, and a separator or an item of another kind
// ends it. These four must stay adjacent to remain one exclusive choice.
const menu_entry s_image_background_items[] = {
    {.id = 160, .kind = IK_RADIO, .level = ALL, .label = "Light Cream",
     .help = "Use a light cream background color for images."},
    {.id = 161, .kind = IK_RADIO, .level = ALL, .label = "Bright White",
     .help = "Use a white background common to many forums."},
    {.id = 162, .kind = IK_RADIO, .level = ALL, .label = "Forum Light Gray",
     .help = "Use a light gray background common to many forums."},
    {.id = 163, .kind = IK_RADIO, .level = ALL, .label = "Forum Dark Gray",
     .help = "Use a dark gray background common to many forums."},
};
// Both items are FULL, and so is the entry in "Puzzle" that opens this submenu. If the opener were
// ALL, the simple interface would show a submenu with nothing in it.
const menu_entry s_pattern_items[] = {
    {.id = 192, .kind = IK_NORMAL, .level = FULL, .label = "Save Logic as Pattern",
     .help = "Save the current logic and eliminations as a pattern, but without other grid candidates."},
    {.id = 193, .kind = IK_NORMAL, .level = FULL, .label = "Save Pattern, No Eliminations",
     .help = "Save the current logic as a pattern, but without other grid candidates or eliminations."},
};
// The blank before the tab in labels such as "Copy PM Grid and Puzzle \tCtrl-C" belongs to the
// visible text, not to the accelerator. Code that compares labels has to allow for it.
const menu_entry m_copy_items[] = {
    {.id = 148, .kind = IK_NORMAL, .level = ALL, .label = "Paste Grid + Puzzle \tCtrl-V",
     .help = "Paste a puzzle or a pencilmark grid from the clipboard, overwrites current puzzle."},
    {.id = 577, .kind = IK_SUB, .level = ALL, .label = "Paste Logic Input", .help = ".", .sub = S_PASTE_LOGIC},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 157, .kind = IK_NORMAL, .level = ALL, .label = "Copy Puzzle to Clipboard",
     .help = "Copy current puzzle as an 81 digit string to the clipboard."},
    {.id = 158, .kind = IK_NORMAL, .level = ALL, .label = "Copy Pencil Mark (PM) Grid",
     .help = "Copy current puzzle as a pencil mark (PM) grid with candidates to the clipboard."},
    {.id = 159, .kind = IK_NORMAL, .level = ALL, .label = "Copy PM Grid and Puzzle \tCtrl-C",
     .help = "Copy current puzzle as an 81 digit string AND a pencil mark grid to the clipboard."},
    {.id = 577, .kind = IK_SUB, .level = ALL, .label = "Copy Other Puzzle Information",
     .help = ".", .sub = S_COPY_OTHER},
};
// Cleaning up or not is a choice of command here, not a check mark: 152 and 153 paste with and
// without cleanup, and 154 and 155 do the same for adding.
const menu_entry s_paste_logic_items[] = {
    {.id = 149, .kind = IK_NORMAL, .level = ALL, .label = "Truth/Link Solution",
     .help = "Paste an ASCII truth/link set list, using uddpercase RCNB for truths and lowercase rcnb for links."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 150, .kind = IK_NORMAL, .level = ALL, .label = "Ribbon/Perm Notation",
     .help = "Paste a truth chain in ribbon/permutation notation."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 151, .kind = IK_NORMAL, .level = ALL, .label = "Nrczt Type Notation",
     .help = "Paste simple form nrczt type notation."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 152, .kind = IK_NORMAL, .level = ALL, .label = "Paste Eureka Notation, Cleanup",
     .help = "Attempt to paste a chain in Eureka Notation, let Kemra clean up."},
    {.id = 153, .kind = IK_NORMAL, .level = ALL, .label = "Paste Eureka Notation, As Is",
     .help = "Attempt to paste a chain in Eureka Notation, don't let Kemra clean up."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 154, .kind = IK_NORMAL, .level = ALL, .label = "Add Eureka Notation, Cleanup",
     .help = "Attempt to paste a chain in Eureka Notation, let Kemra clean up."},
    {.id = 155, .kind = IK_NORMAL, .level = ALL, .label = "Add Eureka Notation, As Is",
     .help = "Attempt to paste a chain in Eureka Notation, don't let Kemra clean up."},
};
// The simple interface keeps just 89 and 90. The separator after them is FULL like the three
// diagram items below it; were it ALL, the simple submenu would end in a loose line.
const menu_entry s_copy_other_items[] = {
    {.id = 89, .kind = IK_NORMAL, .level = ALL, .label = "Truth/Link Solution",
     .help = "Save an ASCII truth/link set list, using RCNB (truths) or rcnb (links) notation."},
    {.id = 90, .kind = IK_NORMAL, .level = ALL, .label = "Truth/Link Solution, long",
     .help = "Save an ASCII truth/link set list, including detailed elimination information."},
    {.id = 0, .kind = IK_SEP, .level = FULL, .label = "", .help = ""},
    {.id = 95, .kind = IK_NORMAL, .level = FULL, .label = "Logic Diagram, Symbols",
     .help = "Copy the current truth/link logic diagram to the clipboard, candidates are symbols."},
    {.id = 94, .kind = IK_NORMAL, .level = FULL, .label = "Logic Diagram, rcn=123",
     .help = "Copy the current truth/link logic diagram the clipboard, using RCN format."},
    {.id = 93, .kind = IK_NORMAL, .level = FULL, .label = "Logic Diagram, nrc=3r1c2",
     .help = "Copy the current truth/link logic diagram the clipboard, using <3r1c2> format."},
};
// The keys in these labels stand in parentheses with no tab before them, so the menu registers no
// accelerator for Enter, Shift-Enter or Escape. Turning them into real accelerators would make the
// menu bar take those keys across the whole frame.
const menu_entry m_edit_items[] = {
    {.id = 52, .kind = IK_NORMAL, .level = ALL, .label = "Quick Edit Current Puzzle",
     .help = "Edit candidates/givens in the Candidate/Given Editor. Left Click candidates, Right Click Givens."},
    {.id = 53, .kind = IK_NORMAL, .level = ALL, .label = "Clear and Edit New Puzzle",
     .help = "Clear puzzle and edit candidates/givens in the Candidate/Given Editor."},
    {.id = 54, .kind = IK_NORMAL, .level = ALL, .label = "Save and Exit (Enter)",
     .help = "Save the Candidate Editor work and return."},
    {.id = 56, .kind = IK_NORMAL, .level = ALL, .label = "Add Candidates, Exit (Shift_Enter)",
     .help = "Fill the work in the Candidate Editor with extra candidates, save, and exit"},
    {.id = 55, .kind = IK_NORMAL, .level = ALL, .label = "Abort and Exit (Escape)",
     .help = "Abort the Candidate Editor and return."},
};
// This table is built at both levels, because new_menu_bar fills every row; at the simple
// interface adopt_menu_bar then takes the finished menu off the bar. Its FULL entries are left out
// of that detached menu as well, down to the separators that go with them.
const menu_entry m_assume_items[] = {
    {.id = 182, .kind = IK_NORMAL, .level = ALL, .label = "Assume True Candidate(s)",
     .help = "Assume that selected candidates are always true."},
    {.id = 183, .kind = IK_NORMAL, .level = ALL, .label = "Assume False Candidate(s)",
     .help = "Assume that selected candidates are always false."},
    {.id = 184, .kind = IK_NORMAL, .level = ALL, .label = "Don't Assume Candidate(s)",
     .help = "Remove Assumptions from selected candidates."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 181, .kind = IK_NORMAL, .level = ALL, .label = "Manually Toggle Assumes F/T/0",
     .help = "Use the cursor to manually toggle assumes from off --> false --> true --> off. [Escape] to exit mode."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 180, .kind = IK_NORMAL, .level = ALL, .label = "Remove All Assumptions",
     .help = "Remove all current assumptions."},
    {.id = 0, .kind = IK_SEP, .level = FULL, .label = "", .help = ""},
    {.id = 212, .kind = IK_CHECK, .level = FULL, .label = "Apply Virtual Set to Logic",
     .help = "The virtual set is applied to the logic with the user selected number of truths."},
    {.id = 577, .kind = IK_SUB, .level = FULL, .label = "Number of Truths in VS",
     .help = "Sets the number of truths int the virtual set to be applied to logic.", .sub = S_VSET_TRUTHS},
    {.id = 0, .kind = IK_SEP, .level = FULL, .label = "", .help = ""},
    {.id = 216, .kind = IK_CHECK, .level = FULL, .label = "Apply AURs",
     .help = "Apply all valid user entered AURs to the current logic."},
};
// The ids run in step with the number of truths: 102 stands for none and 106 for four, so the id
// less 102 gives the count. The opener in "Assume" is FULL like these items, which keeps an empty
// submenu out of the simple interface.
const menu_entry s_vset_truths_items[] = {
    {.id = 102, .kind = IK_RADIO, .level = FULL, .label = "Apply No Truths",
     .help = "The virtual set has no truths, same as not applied."},
    {.id = 103, .kind = IK_RADIO, .level = FULL, .label = "Apply 1 Truth",
     .help = "The virtual set applies 1 truth to the logic where connected."},
    {.id = 104, .kind = IK_RADIO, .level = FULL, .label = "Apply 2 Truths",
     .help = "The virtual set applies 2 truths to the logic where connected."},
    {.id = 105, .kind = IK_RADIO, .level = FULL, .label = "Apply 3 Truths",
     .help = "The virtual set applies 3 truths to the logic where connected."},
    {.id = 106, .kind = IK_RADIO, .level = FULL, .label = "Apply 4 Truths",
     .help = "The virtual set applies 4 truths to the logic where connected."},
};
// Apart from the closing command 127 these are independent check items. The separators only
// arrange them; as none is a radio item, moving one to another section does not change how the
// others behave.
const menu_entry m_view_items[] = {
    {.id = 136, .kind = IK_CHECK, .level = ALL, .label = "Hide Candidates",
     .help = "Hide all candidates. Useful with filter functions."},
    {.id = 98, .kind = IK_CHECK, .level = ALL, .label = "Hide Logic", .help = "Hide all logic tracks."},
    {.id = 84, .kind = IK_CHECK, .level = ALL, .label = "Show Elimination Zones",
     .help = "Show potential elimination zones for the current logic. Zones are yellowish  candidates or cubes in 3D."},
    {.id = 100, .kind = IK_CHECK, .level = ALL, .label = "Show Truth Zones (strong links)",
     .help = "Show houses for truths in the current logic."},
    {.id = 99, .kind = IK_CHECK, .level = ALL, .label = "Show Link Zones (weak links)",
     .help = "Show houses for links in the current logic."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 206, .kind = IK_CHECK, .level = ALL, .label = "Highlight ALS and AHS",
     .help = "Highlight ALS and AHS when found in logic with eliminations."},
    {.id = 139, .kind = IK_CHECK, .level = ALL, .label = "Hide Diagram Eliminations",
     .help = "Do not include eliminations in the truth/tink interconnect diagrams."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 82, .kind = IK_CHECK, .level = ALL, .label = "Show Possible Fins",
     .help = "Highlight candidates in single digit patterns that might qualify as (fish) fins."},
    {.id = 39, .kind = IK_CHECK, .level = ALL, .label = "Show Rank-0 Links as Black",
     .help = "Highlight rank 0 links in black/dark gray."},
    {.id = 40, .kind = IK_CHECK, .level = ALL, .label = "Show AURs as Black Cand.",
     .help = "Show AURs as black candidates."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 32, .kind = IK_CHECK, .level = ALL, .label = "Show Links to Eliminatees",
     .help = "Link removable candidates (eliminations) to their removing cover sets."},
    {.id = 45, .kind = IK_CHECK, .level = ALL, .label = "Show Candidate Permutations",
     .help = "Show the true candidates and individual candidate permutations. Use up/down arrow keys to select permutations."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 127, .kind = IK_NORMAL, .level = ALL, .label = "Default (nice) Views",
     .help = "Set LogicView Settings to their default nice values, no effect on logic"},
};
// "Internal Settings" is the one submenu opener with an id of its own, 12 instead of 577. As in
// "Edit", the keys shown in square brackets are plain label text, so choosing these commands by
// key does not go through the menu bar.
const menu_entry m_tools_items[] = {
    {.id = 12, .kind = IK_SUB, .level = ALL, .label = "Internal Settings",
     .help = "A place where strange things can happen.", .sub = S_INTERNAL},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 25, .kind = IK_NORMAL, .level = ALL, .label = "*Find All Eliminations",
     .help = "Find all eliminations that can be caused by the current group of truths. This funtion may add aditional links to the logic."},
    {.id = 62, .kind = IK_NORMAL, .level = ALL, .label = "*Find Cover Groups",
     .help = "Find individual base/cover groups for this logic, if possible. If found, the program enters a view base/cover set mode."},
    {.id = 28, .kind = IK_NORMAL, .level = ALL, .label = "*Edit This Cover Group [Enter]",
     .help = "Return this cover group to the edit buffer for editing."},
    {.id = 29, .kind = IK_NORMAL, .level = ALL, .label = "*Edit All Groups [Shift_Enter]",
     .help = "Edit with this base/cover set group."},
    {.id = 30, .kind = IK_NORMAL, .level = ALL, .label = "*Return to Edit [Escape]",
     .help = "Return to Edit previous logic."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 33, .kind = IK_NORMAL, .level = ALL, .label = "*Convert Truths to Links",
     .help = "Convert truths to links if the truths are not required for the current eliminations or assignments. Eliminations are required to apply this funtion."},
    {.id = 24, .kind = IK_NORMAL, .level = ALL, .label = "*Remove Unused Links",
     .help = "Remove unused links, i.e., links that are not required for the current eliminations or assignments. Eliminations are required to apply this funtion."},
    {.id = 34, .kind = IK_NORMAL, .level = ALL, .label = "*Find Base/Cover Sets ",
     .help = "Try to find a new set of base and cover sets."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 96, .kind = IK_CHECK, .level = ALL, .label = "Ignore Singles in Patterns",
     .help = "A hint to the logic engine that the current logic is a pattern, prevents some functions from assuming unused houses contain singles."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 17, .kind = IK_NORMAL, .level = ALL, .label = "*Stop",
     .help = "Stop the search thread from what ever it is doing."},
};
// Opened from the first entry of "LogicTools". The three ids are not consecutive (210, 214, 211),
// so they cannot be handled as a range without taking in 212 and 213; 212 is "Apply Virtual Set to
// Logic" in the "Assume" menu.
const menu_entry s_internal_items[] = {
    {.id = 210, .kind = IK_CHECK, .level = ALL, .label = "Report More Detail",
     .help = "Provide more output in various places."},
    {.id = 214, .kind = IK_CHECK, .level = ALL, .label = "Show Logic Classes",
     .help = "Show the logic class tree when assigning names to logic."},
    {.id = 211, .kind = IK_CHECK, .level = ALL, .label = "Log Saved Paths",
     .help = "Log saved paths in the log window."},
};
// The first three items get their pictures through window_item_icon, which goes by id, so they can
// be moved freely but an id changed here must be changed there too. The separator opens the radio
// group of the three drawing modes, whose ids appear as 59, 61, 60: the position in the group
// cannot be worked out from the id.
const menu_entry m_kemra_items[] = {
    {.id = 68, .kind = IK_NORMAL, .level = ALL, .label = "Mostly Patient Sudoku Solver", .help = "hello"},
    {.id = 71, .kind = IK_NORMAL, .level = ALL, .label = "Sudoku Methods Library", .help = "hello"},
    {.id = 165, .kind = IK_NORMAL, .level = ALL, .label = "Puzzle File Explorer", .help = "hello"},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 59, .kind = IK_RADIO, .level = ALL, .label = "[C] Draw Logic as Candidates",
     .help = "Enter logic as individual candidates. Truths and Links are automatically placed. If eliminations are found, un-needed links are removed."},
    {.id = 61, .kind = IK_RADIO, .level = ALL, .label = "[A] Draw Logic as Truths, Auto",
     .help = "Enter logic as truths.  Linking is done automatically. If eliminations are found, un-needed links are removed.."},
    {.id = 60, .kind = IK_RADIO, .level = ALL, .label = "[T] Draw Logic as Truths, ",
     .help = "Manually place and edit both truths and links. The results are automatically analyzed."},
};
// The keys here are real accelerators, as each follows a tab. Ctrl-Z and Shift-Ctrl-Z differ only
// in the modifier, and wxWidgets treats them as separate keys, so undo and redo do not collide.
const menu_entry m_exec_items[] = {
    {.id = 85, .kind = IK_NORMAL, .level = ALL, .label = "Solve All Singles Once \tF12",
     .help = "One time solve the grid for naked/hidden singles."},
    {.id = 23, .kind = IK_NORMAL, .level = ALL, .label = "Restore Original Puzzle \tF4",
     .help = "Restore to the originally pasted/created puzzle."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 234, .kind = IK_NORMAL, .level = ALL, .label = "Clear Cell Highlights \tCtrl-Q",
     .help = "Clear all cell highlighting."},
    {.id = 238, .kind = IK_NORMAL, .level = ALL, .label = "Clear Candidate Marks \tCtrl-M",
     .help = "Clear all candidate marks."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 235, .kind = IK_NORMAL, .level = ALL, .label = "Clear All User Marks",
     .help = "Clear all user marks from the grid"},
    {.id = 237, .kind = IK_NORMAL, .level = ALL, .label = "Clear Blue User Marks",
     .help = "Clear blue user marks from the grid"},
    {.id = 236, .kind = IK_NORMAL, .level = ALL, .label = "Clear Red User Marks",
     .help = "Clear red user marks from the grid"},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 241, .kind = IK_NORMAL, .level = ALL, .label = "Undo Last Change \tCtrl-Z",
     .help = "Undo the last elimination or assignment."},
    {.id = 242, .kind = IK_NORMAL, .level = ALL, .label = "Redo Last Change \tShift-Ctrl-Z",
     .help = "Redo the last elimination or assignment."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 101, .kind = IK_NORMAL, .level = ALL, .label = "Transpose Grid",
     .help = "Symetrically transpose the grid."},
};
// Three submenu openers share the id 577 here, so only their sub fields tell them apart. Item 126,
// the default command of this menu, has counterparts in "Style" (125) and "LogicView" (127); the
// three labels are nearly alike, and the id is what separates them.
const menu_entry m_settings_items[] = {
    {.id = 577, .kind = IK_SUB, .level = ALL, .label = "Puzzle Maker",
     .help = "Settings that control the puzzle maker.", .sub = S_MAKER},
    {.id = 577, .kind = IK_SUB, .level = ALL, .label = "Grid Size",
     .help = "Set the size of the screen grid and image output in pixels.", .sub = S_GRID_SIZE},
    {.id = 577, .kind = IK_SUB, .level = ALL, .label = "Preferences",
     .help = "Set the size of the screen grid and image output in pixels.", .sub = S_PREFERENCES},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 88, .kind = IK_CHECK, .level = ALL, .label = "Don't Assign Solved Singles",
     .help = "Leave an isolated (solved) candidate as a candidate, don't assign."},
    {.id = 87, .kind = IK_CHECK, .level = ALL, .label = "Always Solve Singles",
     .help = "Always solve the grid for naked/hidden singles. This is reset off when loading a new puzzle."},
    {.id = 233, .kind = IK_CHECK, .level = ALL, .label = "Warn On Errors",
     .help = "Warn about errors setting a value or removing candidates."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 239, .kind = IK_CHECK, .level = ALL, .label = "Show Puzzle Solution",
     .help = "Show the current puzzle's solution in the right hand mini-grid."},
    {.id = 201, .kind = IK_CHECK, .level = ALL, .label = "Show Row/Column Axis",
     .help = "Show coordinate labels for the rows and columns."},
    {.id = 11, .kind = IK_CHECK, .level = ALL, .label = "Show Image Symbols Legend",
     .help = "Show righthand candidate legend, explains candidate color meanings."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 191, .kind = IK_CHECK, .level = ALL, .label = "Run the Visualizer",
     .help = "Show graphical solution steps for some long analysis, puzzle generation etc. "},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 126, .kind = IK_NORMAL, .level = ALL, .label = "Default (nice) Settings",
     .help = "Set this menu to default nice settings"},
};
// The level items are check items kept as one group by the option
// commands: a level made outside the menu (10 to 19, say) checks none of
// them, which a GTK radio group, always holding one choice, cannot show.
const menu_entry s_maker_items[] = {
    {.id = 107, .kind = IK_CHECK, .level = ALL, .label = "Level 0 - Very Easy",
     .help = "Make a puzzle that can be solved with singles only."},
    {.id = 108, .kind = IK_CHECK, .level = ALL, .label = "Level 1 - Easy",
     .help = "Make a puzzle that can be solved a mazimum of 1 Truth."},
    {.id = 109, .kind = IK_CHECK, .level = ALL, .label = "Level 2 - Medium",
     .help = "Make a puzzle that can be solved a mazimum of 2 Truths."},
    {.id = 110, .kind = IK_CHECK, .level = ALL, .label = "Level 3 - Hard",
     .help = "Make a puzzle that can be solved a mazimum of 3 Truths."},
    {.id = 111, .kind = IK_CHECK, .level = ALL, .label = "Level 4 - Very Hard",
     .help = "Make a puzzle that can be solved a mazimum of 4 Truths."},
    {.id = 112, .kind = IK_CHECK, .level = ALL, .label = "Level 5-6 - Extreme",
     .help = "Make a puzzle that can be solved a mazimum of 5 Truths."},
    {.id = 113, .kind = IK_CHECK, .level = ALL, .label = "Level 7-8 - Beyond Extreme",
     .help = "Make a puzzle that can be solved a mazimum of 5-7 Truths."},
    {.id = 114, .kind = IK_CHECK, .level = ALL, .label = "Level 9+ -  Armageddon",
     .help = "Make a puzzle that can be solved a mazimum of 7-9 Truths."},
    {.id = 115, .kind = IK_CHECK, .level = ALL, .label = "Make Harder and Harder",
     .help = "Continue to evolve the puzzle to become harder, rarely goes beyond 11."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 116, .kind = IK_CHECK, .level = ALL, .label = "Make Symetrical Puzzles",
     .help = "Add some interesting symetry to puzzles."},
    {.id = 117, .kind = IK_CHECK, .level = ALL, .label = "Make Minimal Puzzles",
     .help = "Make minimal puzzles with no removable clues. Doesn't apply to symmetrical puzzles."},
};
// One radio group: wxWidgets marks the first item, 78, when the group is created. Until the size
// really in use is marked on a new bar, the menu shows 360 pixels whatever the grid is.
const menu_entry s_grid_size_items[] = {
    {.id = 78, .kind = IK_RADIO, .level = ALL, .label = "Grid is 360 pixels",
     .help = "Set the size of the screen grid to 320 pixels"},
    {.id = 79, .kind = IK_RADIO, .level = ALL, .label = "Grid is 396 pixels",
     .help = "Set the size of the screen grid to 320 pixels"},
    {.id = 80, .kind = IK_RADIO, .level = ALL, .label = "Grid is 432 pixels",
     .help = "Set the size of the screen grid to 320 pixels"},
    {.id = 81, .kind = IK_RADIO, .level = ALL, .label = "Grid is 504 pixels",
     .help = "Set the size of the screen grid to 320 pixels"},
};
// Choosing the custom colour (130) is a plain command, while using it (196) is a check item, so
// the colour and the switch are two separate states to keep in step with the menu.
const menu_entry s_preferences_items[] = {
    {.id = 147, .kind = IK_CHECK, .level = ALL, .label = "Show Non-overlap Tracks",
     .help = "Force non-overlapping set tracks in 2D."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 130, .kind = IK_NORMAL, .level = ALL, .label = "Set Custom Grid Color",
     .help = "Select a custom color for the puzzle grid backgroud color."},
    {.id = 196, .kind = IK_CHECK, .level = ALL, .label = "Use Custom Grid Color",
     .help = "Use the  custom puzzle grid color."},
    {.id = 46, .kind = IK_CHECK, .level = ALL, .label = "Freeze 3D on entry",
     .help = "Show some extra graphical outputs during searches, i.e.,."},
};
// Everything but the opener and the closing command 125 is a check item. All entries are ALL, so
// this menu is the same at both interface levels.
const menu_entry m_style_items[] = {
    {.id = 577, .kind = IK_SUB, .level = ALL, .label = "Styles for 3D",
     .help = "Style Settings for 3D mode.", .sub = S_3D},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 134, .kind = IK_CHECK, .level = ALL, .label = "Hide Assigned Values ",
     .help = "Hide all assigned values."},
    {.id = 135, .kind = IK_CHECK, .level = ALL, .label = "Lite Assigned Values ",
     .help = "Light colors for all assigned values."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 164, .kind = IK_CHECK, .level = ALL, .label = "Show All Eliminates",
     .help = "Show eliminations for all logic paths in the edit buffer."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 197, .kind = IK_CHECK, .level = ALL, .label = "Show Cell Tiles",
     .help = "Use high relief cells when in 2D mode."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 125, .kind = IK_NORMAL, .level = ALL, .label = "Default (nice) Styles",
     .help = "Clear all of the aobe settings, no effect on logic."},
};
// The separator after 146 closes the radio group of the three sizes. The check items below it are
// independent of one another and of the chosen size.
const menu_entry s_3d_items[] = {
    {.id = 144, .kind = IK_RADIO, .level = ALL, .label = "3D Large Size", .help = "Larger 3D dimensions."},
    {.id = 145, .kind = IK_RADIO, .level = ALL, .label = "3D Normal Size", .help = "Normal 3D dimensions."},
    {.id = 146, .kind = IK_RADIO, .level = ALL, .label = "3D Small Size", .help = "Smaller 3D dimensions."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 132, .kind = IK_CHECK, .level = ALL, .label = "Show Assigned Values in 3D",
     .help = "Show all assigned values in 3D, if not hidden, default is don't show."},
    {.id = 133, .kind = IK_CHECK, .level = ALL, .label = "Show Candidates in 3D",
     .help = "Show all candidates in 3D, if not hidden, default is don't show."},
    {.id = 142, .kind = IK_CHECK, .level = ALL, .label = "3D Back Wall",
     .help = "Impose a solid colored floor in 3D."},
};
// The items stand in reading order, not id order (3, 5, 4, 6, 9, 7, then 204), so a handler must
// go by the id itself and not by the position in the menu.
const menu_entry m_help_items[] = {
    {.id = 3, .kind = IK_NORMAL, .level = ALL, .label = "Context Help",
     .help = "Context help for the toolbar items."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 5, .kind = IK_NORMAL, .level = ALL, .label = "Getting Started",
     .help = "HTML pages giving an overview of where to start with Kemra."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 4, .kind = IK_NORMAL, .level = ALL, .label = "Contents", .help = "A list of all HTML Help Pages."},
    {.id = 6, .kind = IK_NORMAL, .level = ALL, .label = "Help on Kemra",
     .help = "HTML Pages that explain Kemra Functions, menu by menu HTML help pages."},
    {.id = 9, .kind = IK_NORMAL, .level = ALL, .label = "Help on Sudoku",
     .help = "A few pages to learn the basics of Sudoku (not a substitute for a good website)."},
    {.id = 7, .kind = IK_NORMAL, .level = ALL, .label = "Tutorials", .help = "A list of current tutorials."},
    {.id = 0, .kind = IK_SEP, .level = ALL, .label = "", .help = ""},
    {.id = 204, .kind = IK_NORMAL, .level = ALL, .label = "About Kemra",
     .help = "Creation and version information for Kemra."},
};
// clang-format on

struct menu_def {
  // Points to one of the constant tables above. They live as long as the program, so nobody owns
  // or frees the pointer.
  const menu_entry* items;
  // The number of entries in the table, separators and FULL entries included; the menu built from
  // it can hold fewer items.
  int count;
};

// Takes the length from the array itself, so adding an entry to a table needs no change here. It
// works only on a real array: given a pointer, sizeof would yield the size of the pointer and the
// count would be wrong.
#define MENU_DEF(items) {items, static_cast<int>(sizeof(items) / sizeof(items[0]))}
// The order must match menu_index exactly, as nothing but the position links a name to its table.
// Too many tables fail to compile, but two swapped ones go unnoticed and put the wrong items under
// a title; a missing one at the end leaves a null table with count 0, which builds an empty menu.
const menu_def menu_defs[MENU_DEFS] = {
    MENU_DEF(m_puzzle_items),      MENU_DEF(m_copy_items),          MENU_DEF(m_edit_items),
    MENU_DEF(m_assume_items),      MENU_DEF(m_view_items),          MENU_DEF(m_tools_items),
    MENU_DEF(m_kemra_items),       MENU_DEF(m_exec_items),          MENU_DEF(m_settings_items),
    MENU_DEF(m_style_items),       MENU_DEF(m_help_items),          MENU_DEF(s_save_images_items),
    MENU_DEF(s_image_background_items), MENU_DEF(s_pattern_items),  MENU_DEF(s_paste_logic_items),
    MENU_DEF(s_copy_other_items),  MENU_DEF(s_vset_truths_items),   MENU_DEF(s_internal_items),
    MENU_DEF(s_maker_items),       MENU_DEF(s_grid_size_items),     MENU_DEF(s_preferences_items),
    MENU_DEF(s_3d_items),
};
#undef MENU_DEF

// Titles by bar row: long and short form.
const char* const long_titles[MENU_COUNT] = {
    "Puzzle", "Copy/Paste", "Edit", "Assume", "LogicView", "LogicTools", "KEMRA", "Execute", "Settings", "Style", "Help",
};
// Row for row the same order as long_titles. Only rows 1, 4, 5, 7 and 8 differ, for example
// "LogicView" and "View" in row 4; the other titles are the same in both forms.
const char* const short_titles[MENU_COUNT] = {
    "Puzzle", "Copy", "Edit", "Assume", "View", "Tools", "KEMRA", "Exec", "Set", "Style", "Help",
};

// The three window items of the "KEMRA" menu carry a menu icon. GTK draws
// no owner-drawn items, so their background colour and bold face are left
// to the theme.
int window_item_icon(int id) {
  switch (id) {
    case 68: return 0;   // the step solver
    case 71: return 3;   // the methods library
    case 165: return 2;  // the Puzzle File Explorer
    // No icon: build_menu sets a picture only for numbers from 0 up, so every other id falls
    // through here and stays plain.
    default: return -1;
  }
}

// The "Assume" menu that the simple interface keeps off the bar.
wxMenu* g_detached_assume = nullptr;

// Builds one menu from its table and returns it to the caller, who owns it until it is appended to
// a bar or to a parent item. Submenus are built by the same function with the same level. Each
// call makes fresh items, so a rebuilt bar shares nothing with the old one.
wxMenu* build_menu(menu_index which, bool full) {
  auto* menu = new wxMenu;
  const menu_def& def = menu_defs[which];
  for (int i = 0; i < def.count; ++i) {
    const menu_entry& e = def.items[i];
    // Comes before the switch, so skipping a FULL opener also skips the building of its submenu,
    // which would otherwise belong to nobody.
    if (e.level == FULL && !full) continue;
    switch (e.kind) {
      case IK_SEP:
        menu->AppendSeparator();
        break;
      case IK_SUB:
        // The submenu has to be complete before the item is made, as the item takes it in its
        // constructor. From then on it belongs to the item, and the item to the menu, so deleting
        // the top menu or the bar frees the whole tree.
        menu->Append(new wxMenuItem(menu, e.id, e.label, e.help, wxITEM_NORMAL, build_menu(e.sub, full)));
        break;
      default: {
        // Radio items need no group number: wxWidgets joins neighbours of this kind as they are
        // appended, which is why the order of the table decides the groups.
        const wxItemKind kind = e.kind == IK_CHECK ? wxITEM_CHECK : e.kind == IK_RADIO ? wxITEM_RADIO : wxITEM_NORMAL;
        auto* item = new wxMenuItem(menu, e.id, e.label, e.help, kind);
        const int icon = window_item_icon(e.id);
        // The picture must be set before Append, since wxWidgets does not guarantee that one added
        // later will show. An icon that failed to load is passed over and the item remains usable
        // with its text alone.
        if (icon >= 0 && menu_icon(icon).IsOk()) item->SetBitmap(menu_icon(icon));
        menu->Append(item);
        // Called after Append, because under GTK the item has a native widget only once it is in a
        // menu. It runs for each normal, check and radio item, whether or not a picture was set.
        always_show_picture(item);
        break;
      }
    }
  }
  // The menu comes back with no marks chosen by the program: check items are off, and each radio
  // group stands on its first item, as wxWidgets leaves it.
  return menu;
}

// Level 0 is the simple interface and any other value the full one. The level is read afresh on
// every call, so two calls can disagree if it changes in between.
bool simple_interface() { return g_interface_level.load() == 0; }

}  // namespace

// Takes the table row, not the position on the bar; the two differ once "Assume" is off. The
// result points to a literal and must not be freed. A row out of range gives an empty string and
// not null, so callers can use it unchecked.
const char* menu_title(int row, bool short_form) {
  if (row < 0 || row >= MENU_COUNT) return "";
  return short_form ? short_titles[row] : long_titles[row];
}

// Turns a table row into the present position on the bar, going by the number of menus there and
// not by the interface level. A caller must check for -1, which means there is no such menu on the
// bar, before passing the result to a wxMenuBar call.
int menu_bar_position(int row) {
  if (row < 0 || row >= MENU_COUNT) return -1;
  // With no bar yet, or with a full one, rows and positions are the same. The null test has to
  // come first, as the count is read through the pointer.
  if (!g_menu_bar || static_cast<int>(g_menu_bar->GetMenuCount()) >= MENU_COUNT) return row;
  // A bar with fewer menus is taken to lack "Assume" and nothing else. If another menu could ever
  // be removed, this test and the shift below would both have to change.
  if (row == MENU_ROW_ASSUME) return -1;
  // Rows after the gap move down by one: with "Assume" in row 3 off the bar, "LogicView" in row 4
  // is at position 3 and "Help" in row 10 at position 9, while "Edit" in row 2 stays at 2.
  return row > MENU_ROW_ASSUME ? row - 1 : row;
}

// Frees the "Assume" menu that adopt_menu_bar took off. Once removed it no longer belongs to the
// bar, so destroying the bar does not free it. Deleting null does nothing and the pointer is
// cleared afterwards, so this can be called at any time and more than once.
void release_detached_menus() {
  delete g_detached_assume;
  g_detached_assume = nullptr;
}

// Only builds: g_menu_bar and the bar in use stay untouched until adopt_menu_bar is called. The
// caller owns the result until then.
wxMenuBar* new_menu_bar() {
  const bool full = !simple_interface();
  auto* bar = new wxMenuBar;
  // All rows are appended, "Assume" included even at the simple interface, so that on a new bar
  // each menu stands at the position of its row. adopt_menu_bar relies on this when it removes one
  // by row. The long titles are provisional; adoption writes the form asked for.
  for (int row = 0; row < MENU_COUNT; ++row) bar->Append(build_menu(static_cast<menu_index>(row), full), long_titles[row]);
  return bar;
}

// Makes a bar from new_menu_bar the current one. The bar must be fresh, with every row still on
// it, and must have been built at the present interface level. The replaced bar is destroyed here,
// so it must be a different one, no longer used by the frame; null is fine for the first bar.
void adopt_menu_bar(wxMenuBar* bar, wxMenuBar* replaced) {
  // Set before the old bar is deleted, so the global never points to a destroyed bar during the
  // steps below.
  g_menu_bar = bar;
  // Done while the replaced bar and its items still exist, before the delete on the next line.
  forget_radio_marks();
  delete replaced;
  // Has to come before the pointer is assigned again: otherwise the "Assume" menu left from the
  // previous simple bar would be lost without being freed. It also clears the pointer when the new
  // bar is a full one.
  release_detached_menus();
  // Remove hands the menu over to the caller, so it is kept in g_detached_assume for
  // release_detached_menus to free. The row serves as the position because nothing has been taken
  // off this bar yet.
  if (simple_interface()) g_detached_assume = bar->Remove(MENU_ROW_ASSUME);
  // Comes last because the titles are written by position, which is settled only after the
  // removal. The option bit is reduced to 0 or 1 for the argument.
  set_menu_titles((g_options & OPT_COMPACT) != 0);
}

// Relabels the current bar in place, leaving menus and items as they are, so it can also be used
// to change between long and short titles without a rebuild. Does nothing before the first bar is
// adopted.
void set_menu_titles(int short_form) {
  if (!g_menu_bar) return;
  const int count = static_cast<int>(g_menu_bar->GetMenuCount());
  // Both conditions are needed: at the simple interface a bar that still holds all its menus has
  // "Assume" on it, and skipping the row would put every later title one menu too early.
  const bool skip_assume = simple_interface() && count <= MENU_COUNT - 1;
  int pos = 0;
  // Two counters run side by side, row through the title tables and pos through the menus on the
  // bar. The test on pos stops the loop at the last menu, so SetMenuLabel never gets a position
  // beyond the bar.
  for (int row = 0; row < MENU_COUNT && pos < count; ++row) {
    // Moves on to the next row without using up a position. With "Assume" in row 3 off the bar,
    // row 4 is then written at position 3, and the ten remaining titles fill positions 0 to 9.
    if (row == MENU_ROW_ASSUME && skip_assume) continue;
    g_menu_bar->SetMenuLabel(static_cast<size_t>(pos++), menu_title(row, short_form != 0));
  }
  // Runs after the loop, on each relabelling, so it works with the final titles and not with those
  // just replaced.
  shrinkable_menu_titles(g_menu_bar);
  g_menu_bar->Refresh();
}
