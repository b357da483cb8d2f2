// The menu bar of the main frame. Every menu is described by a table of
// its items in order; the builder walks the tables, leaving out the items
// of the full interface when the simple one is asked for.
#include "gui/main/menu_bar.h"

#include "gui/main/globals.h"
#include "gui/main/menu_pictures.h"
#include "gui/main/tight_controls.h"
#include "model/settings.h"
#include "platform/words.h"

#include <wx/bitmap.h>
#include <wx/menu.h>

wxMenuBar* g_menu_bar = nullptr;

namespace {

enum item_kind : u8 { IK_NORMAL, IK_CHECK, IK_RADIO, IK_SEP, IK_SUB };
enum item_level : u8 { ALL, FULL };  // FULL: built only at the full interface

// Menus in bar order, then the submenus.
enum menu_index : i8 {
  NO_SUB = -1,
  M_PUZZLE, M_COPY, M_EDIT, M_ASSUME, M_VIEW, M_TOOLS, M_KEMRA, M_EXEC, M_SETTINGS, M_STYLE, M_HELP,
  S_SAVE_IMAGES, S_IMAGE_BACKGROUND, S_PATTERN, S_PASTE_LOGIC, S_COPY_OTHER, S_VSET_TRUTHS, S_INTERNAL,
  S_MAKER, S_GRID_SIZE, S_PREFERENCES, S_3D,
  MENU_DEFS
};

struct menu_entry {
  i32 id;
  item_kind kind;
  item_level level;
  const char* label;  // text after a tab is the accelerator
  const char* help;   // shown in the status bar while the item is highlighted
  menu_index sub;     // the submenu an IK_SUB item opens
};

// clang-format off
const menu_entry m_puzzle_items[] = {
    {577, IK_SUB, ALL, "Save Images", ".", S_SAVE_IMAGES},
    {577, IK_SUB, FULL, "Save Logic as Pattern", ".", S_PATTERN},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {186, IK_NORMAL, FULL, "Store Logic Diagram", "Store the current truth/link interconnect diagram. The puzzle must be saved to save the diagram to the file.", NO_SUB},
    {187, IK_NORMAL, FULL, "Retrieve Logic Diagram", "Retrieve the current  truth/link interconnect diagram from file, if present.", NO_SUB},
    {0, IK_SEP, FULL, "", "", NO_SUB},
    {188, IK_NORMAL, ALL, "Load Puzzle\tCtrl-O", "Load the puzzle shown in the puzzle list, with settings.", NO_SUB},
    {222, IK_NORMAL, ALL, "Delete Puzzle from File\tAlt-D", "Delete puzzle shown in the puzzle list from the puzzle file.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {217, IK_NORMAL, ALL, "Save Puzzle to Selected", "Save current puzzle and overwrite the puzzle shown in the puzzle list.", NO_SUB},
    {220, IK_NORMAL, ALL, "Save Before Selected", "Save current puzzle, inserting before the puzzle shown in the puzzle list.", NO_SUB},
    {219, IK_NORMAL, ALL, "Save After Selected", "Save current puzzle, inserting after the puzzle shown in the puzzle list.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {223, IK_NORMAL, ALL, "Resave This Puzzle\tCtrl-S", "Resave the current puzzle and settings.", NO_SUB},
    {218, IK_NORMAL, ALL, "Save as New Puzzle\tCtrl-A", "Save current puzzle at the end of the puzzle list.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {224, IK_NORMAL, ALL, "Resave and Edit Notes", "Resave the current puzzle and settings, edit notes in popup.", NO_SUB},
    {225, IK_NORMAL, FULL, "Resave and Edit URL\tCtrl-U", "Resave the current puzzle and settings, add or edit the puzzle's URL.", NO_SUB},
    {0, IK_SEP, FULL, "", "", NO_SUB},
    {226, IK_NORMAL, FULL, "Goto UR\tCtrl-G", "Go to the URL saved in this puzzle.", NO_SUB},
    {227, IK_NORMAL, FULL, "Set Browser", "Set a path to your current browser location (the exe file).", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {5006, IK_NORMAL, ALL, "Exit\tAlt-X", "Exit the program.", NO_SUB},
};
const menu_entry s_save_images_items[] = {
    {171, IK_NORMAL, ALL, "Save Grid Image", "Save a .png image of the grid to a selected file, no raised border.", NO_SUB},
    {168, IK_NORMAL, ALL, "Save Grid Image + Border", "Save a .png image of the grid to a selected file, with a raised border.", NO_SUB},
    {169, IK_NORMAL, ALL, "Select Region and Save (3D)", "Save a .png image of a user selected region to a file, useful for 3D images.", NO_SUB},
    {170, IK_NORMAL, ALL, "Save Image From Last Region", "Save a .png image of the last user selected region to a file, useful for 3D images.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {97, IK_CHECK, ALL, "Save Thumbnail Files", "Save a thumbnail file with the image.", NO_SUB},
    {167, IK_CHECK, ALL, "Equal Thumb Size", "Make all thumbs the same size.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {577, IK_SUB, ALL, "Image Background Color", "Set the background color for the saved image.", S_IMAGE_BACKGROUND},
    {199, IK_NORMAL, ALL, "Set Image Directory", "Choose a local directory for saving images.", NO_SUB},
    {200, IK_NORMAL, ALL, "Set Image File Index", "Set the starting index number for saved image filenames, increments for each save.", NO_SUB},
};
const menu_entry s_image_background_items[] = {
    {160, IK_RADIO, ALL, "Light Cream", "Use a light cream background color for images.", NO_SUB},
    {161, IK_RADIO, ALL, "Bright White", "Use a white background common to many forums.", NO_SUB},
    {162, IK_RADIO, ALL, "Forum Light Gray", "Use a light gray background common to many forums.", NO_SUB},
    {163, IK_RADIO, ALL, "Forum Dark Gray", "Use a dark gray background common to many forums.", NO_SUB},
};
const menu_entry s_pattern_items[] = {
    {192, IK_NORMAL, FULL, "Save Logic as Pattern", "Save the current logic and eliminations as a pattern, but without other grid candidates.", NO_SUB},
    {193, IK_NORMAL, FULL, "Save Pattern, No Eliminations", "Save the current logic as a pattern, but without other grid candidates or eliminations.", NO_SUB},
};
const menu_entry m_copy_items[] = {
    {148, IK_NORMAL, ALL, "Paste Grid + Puzzle \tCtrl-V", "Paste a puzzle or a pencilmark grid from the clipboard, overwrites current puzzle.", NO_SUB},
    {577, IK_SUB, ALL, "Paste Logic Input", ".", S_PASTE_LOGIC},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {157, IK_NORMAL, ALL, "Copy Puzzle to Clipboard", "Copy current puzzle as an 81 digit string to the clipboard.", NO_SUB},
    {158, IK_NORMAL, ALL, "Copy Pencil Mark (PM) Grid", "Copy current puzzle as a pencil mark (PM) grid with candidates to the clipboard.", NO_SUB},
    {159, IK_NORMAL, ALL, "Copy PM Grid and Puzzle \tCtrl-C", "Copy current puzzle as an 81 digit string AND a pencil mark grid to the clipboard.", NO_SUB},
    {577, IK_SUB, ALL, "Copy Other Puzzle Information", ".", S_COPY_OTHER},
};
const menu_entry s_paste_logic_items[] = {
    {149, IK_NORMAL, ALL, "Truth/Link Solution", "Paste an ASCII truth/link set list, using uddpercase RCNB for truths and lowercase rcnb for links.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {150, IK_NORMAL, ALL, "Ribbon/Perm Notation", "Paste a truth chain in ribbon/permutation notation.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {151, IK_NORMAL, ALL, "Nrczt Type Notation", "Paste simple form nrczt type notation.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {152, IK_NORMAL, ALL, "Paste Eureka Notation, Cleanup", "Attempt to paste a chain in Eureka Notation, let Kemra clean up.", NO_SUB},
    {153, IK_NORMAL, ALL, "Paste Eureka Notation, As Is", "Attempt to paste a chain in Eureka Notation, don't let Kemra clean up.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {154, IK_NORMAL, ALL, "Add Eureka Notation, Cleanup", "Attempt to paste a chain in Eureka Notation, let Kemra clean up.", NO_SUB},
    {155, IK_NORMAL, ALL, "Add Eureka Notation, As Is", "Attempt to paste a chain in Eureka Notation, don't let Kemra clean up.", NO_SUB},
};
const menu_entry s_copy_other_items[] = {
    {89, IK_NORMAL, ALL, "Truth/Link Solution", "Save an ASCII truth/link set list, using RCNB (truths) or rcnb (links) notation.", NO_SUB},
    {90, IK_NORMAL, ALL, "Truth/Link Solution, long", "Save an ASCII truth/link set list, including detailed elimination information.", NO_SUB},
    {0, IK_SEP, FULL, "", "", NO_SUB},
    {95, IK_NORMAL, FULL, "Logic Diagram, Symbols", "Copy the current truth/link logic diagram to the clipboard, candidates are symbols.", NO_SUB},
    {94, IK_NORMAL, FULL, "Logic Diagram, rcn=123", "Copy the current truth/link logic diagram the clipboard, using RCN format.", NO_SUB},
    {93, IK_NORMAL, FULL, "Logic Diagram, nrc=3r1c2", "Copy the current truth/link logic diagram the clipboard, using <3r1c2> format.", NO_SUB},
};
const menu_entry m_edit_items[] = {
    {52, IK_NORMAL, ALL, "Quick Edit Current Puzzle", "Edit candidates/givens in the Candidate/Given Editor. Left Click candidates, Right Click Givens.", NO_SUB},
    {53, IK_NORMAL, ALL, "Clear and Edit New Puzzle", "Clear puzzle and edit candidates/givens in the Candidate/Given Editor.", NO_SUB},
    {54, IK_NORMAL, ALL, "Save and Exit (Enter)", "Save the Candidate Editor work and return.", NO_SUB},
    {56, IK_NORMAL, ALL, "Add Candidates, Exit (Shift_Enter)", "Fill the work in the Candidate Editor with extra candidates, save, and exit", NO_SUB},
    {55, IK_NORMAL, ALL, "Abort and Exit (Escape)", "Abort the Candidate Editor and return.", NO_SUB},
};
const menu_entry m_assume_items[] = {
    {182, IK_NORMAL, ALL, "Assume True Candidate(s)", "Assume that selected candidates are always true.", NO_SUB},
    {183, IK_NORMAL, ALL, "Assume False Candidate(s)", "Assume that selected candidates are always false.", NO_SUB},
    {184, IK_NORMAL, ALL, "Don't Assume Candidate(s)", "Remove Assumptions from selected candidates.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {181, IK_NORMAL, ALL, "Manually Toggle Assumes F/T/0", "Use the cursor to manually toggle assumes from off --> false --> true --> off. [Escape] to exit mode.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {180, IK_NORMAL, ALL, "Remove All Assumptions", "Remove all current assumptions.", NO_SUB},
    {0, IK_SEP, FULL, "", "", NO_SUB},
    {212, IK_CHECK, FULL, "Apply Virtual Set to Logic", "The virtual set is applied to the logic with the user selected number of truths.", NO_SUB},
    {577, IK_SUB, FULL, "Number of Truths in VS", "Sets the number of truths int the virtual set to be applied to logic.", S_VSET_TRUTHS},
    {0, IK_SEP, FULL, "", "", NO_SUB},
    {216, IK_CHECK, FULL, "Apply AURs", "Apply all valid user entered AURs to the current logic.", NO_SUB},
};
const menu_entry s_vset_truths_items[] = {
    {102, IK_RADIO, FULL, "Apply No Truths", "The virtual set has no truths, same as not applied.", NO_SUB},
    {103, IK_RADIO, FULL, "Apply 1 Truth", "The virtual set applies 1 truth to the logic where connected.", NO_SUB},
    {104, IK_RADIO, FULL, "Apply 2 Truths", "The virtual set applies 2 truths to the logic where connected.", NO_SUB},
    {105, IK_RADIO, FULL, "Apply 3 Truths", "The virtual set applies 3 truths to the logic where connected.", NO_SUB},
    {106, IK_RADIO, FULL, "Apply 4 Truths", "The virtual set applies 4 truths to the logic where connected.", NO_SUB},
};
const menu_entry m_view_items[] = {
    {136, IK_CHECK, ALL, "Hide Candidates", "Hide all candidates. Useful with filter functions.", NO_SUB},
    {98, IK_CHECK, ALL, "Hide Logic", "Hide all logic tracks.", NO_SUB},
    {84, IK_CHECK, ALL, "Show Elimination Zones", "Show potential elimination zones for the current logic. Zones are yellowish  candidates or cubes in 3D.", NO_SUB},
    {100, IK_CHECK, ALL, "Show Truth Zones (strong links)", "Show houses for truths in the current logic.", NO_SUB},
    {99, IK_CHECK, ALL, "Show Link Zones (weak links)", "Show houses for links in the current logic.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {206, IK_CHECK, ALL, "Highlight ALS and AHS", "Highlight ALS and AHS when found in logic with eliminations.", NO_SUB},
    {139, IK_CHECK, ALL, "Hide Diagram Eliminations", "Do not include eliminations in the truth/tink interconnect diagrams.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {82, IK_CHECK, ALL, "Show Possible Fins", "Highlight candidates in single digit patterns that might qualify as (fish) fins.", NO_SUB},
    {39, IK_CHECK, ALL, "Show Rank-0 Links as Black", "Highlight rank 0 links in black/dark gray.", NO_SUB},
    {40, IK_CHECK, ALL, "Show AURs as Black Cand.", "Show AURs as black candidates.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {32, IK_CHECK, ALL, "Show Links to Eliminatees", "Link removable candidates (eliminations) to their removing cover sets.", NO_SUB},
    {45, IK_CHECK, ALL, "Show Candidate Permutations", "Show the true candidates and individual candidate permutations. Use up/down arrow keys to select permutations.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {127, IK_NORMAL, ALL, "Default (nice) Views", "Set LogicView Settings to their default nice values, no effect on logic", NO_SUB},
};
const menu_entry m_tools_items[] = {
    {12, IK_SUB, ALL, "Internal Settings", "A place where strange things can happen.", S_INTERNAL},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {25, IK_NORMAL, ALL, "*Find All Eliminations", "Find all eliminations that can be caused by the current group of truths. This funtion may add aditional links to the logic.", NO_SUB},
    {62, IK_NORMAL, ALL, "*Find Cover Groups", "Find individual base/cover groups for this logic, if possible. If found, the program enters a view base/cover set mode.", NO_SUB},
    {28, IK_NORMAL, ALL, "*Edit This Cover Group [Enter]", "Return this cover group to the edit buffer for editing.", NO_SUB},
    {29, IK_NORMAL, ALL, "*Edit All Groups [Shift_Enter]", "Edit with this base/cover set group.", NO_SUB},
    {30, IK_NORMAL, ALL, "*Return to Edit [Escape]", "Return to Edit previous logic.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {33, IK_NORMAL, ALL, "*Convert Truths to Links", "Convert truths to links if the truths are not required for the current eliminations or assignments. Eliminations are required to apply this funtion.", NO_SUB},
    {24, IK_NORMAL, ALL, "*Remove Unused Links", "Remove unused links, i.e., links that are not required for the current eliminations or assignments. Eliminations are required to apply this funtion.", NO_SUB},
    {34, IK_NORMAL, ALL, "*Find Base/Cover Sets ", "Try to find a new set of base and cover sets.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {96, IK_CHECK, ALL, "Ignore Singles in Patterns", "A hint to the logic engine that the current logic is a pattern, prevents some functions from assuming unused houses contain singles.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {17, IK_NORMAL, ALL, "*Stop", "Stop the search thread from what ever it is doing.", NO_SUB},
};
const menu_entry s_internal_items[] = {
    {210, IK_CHECK, ALL, "Report More Detail", "Provide more output in various places.", NO_SUB},
    {214, IK_CHECK, ALL, "Show Logic Classes", "Show the logic class tree when assigning names to logic.", NO_SUB},
    {211, IK_CHECK, ALL, "Log Saved Paths", "Log saved paths in the log window.", NO_SUB},
};
const menu_entry m_kemra_items[] = {
    {68, IK_NORMAL, ALL, "Mostly Patient Sudoku Solver", "hello", NO_SUB},
    {71, IK_NORMAL, ALL, "Sudoku Methods Library", "hello", NO_SUB},
    {165, IK_NORMAL, ALL, "Puzzle File Explorer", "hello", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {59, IK_RADIO, ALL, "[C] Draw Logic as Candidates", "Enter logic as individual candidates. Truths and Links are automatically placed. If eliminations are found, un-needed links are removed.", NO_SUB},
    {61, IK_RADIO, ALL, "[A] Draw Logic as Truths, Auto", "Enter logic as truths.  Linking is done automatically. If eliminations are found, un-needed links are removed..", NO_SUB},
    {60, IK_RADIO, ALL, "[T] Draw Logic as Truths, ", "Manually place and edit both truths and links. The results are automatically analyzed.", NO_SUB},
};
const menu_entry m_exec_items[] = {
    {85, IK_NORMAL, ALL, "Solve All Singles Once \tF12", "One time solve the grid for naked/hidden singles.", NO_SUB},
    {23, IK_NORMAL, ALL, "Restore Original Puzzle \tF4", "Restore to the originally pasted/created puzzle.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {234, IK_NORMAL, ALL, "Clear Cell Highlights \tCtrl-Q", "Clear all cell highlighting.", NO_SUB},
    {238, IK_NORMAL, ALL, "Clear Candidate Marks \tCtrl-M", "Clear all candidate marks.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {235, IK_NORMAL, ALL, "Clear All User Marks", "Clear all user marks from the grid", NO_SUB},
    {237, IK_NORMAL, ALL, "Clear Blue User Marks", "Clear blue user marks from the grid", NO_SUB},
    {236, IK_NORMAL, ALL, "Clear Red User Marks", "Clear red user marks from the grid", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {241, IK_NORMAL, ALL, "Undo Last Change \tCtrl-Z", "Undo the last elimination or assignment.", NO_SUB},
    {242, IK_NORMAL, ALL, "Redo Last Change \tShift-Ctrl-Z", "Redo the last elimination or assignment.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {101, IK_NORMAL, ALL, "Transpose Grid", "Symetrically transpose the grid.", NO_SUB},
};
const menu_entry m_settings_items[] = {
    {577, IK_SUB, ALL, "Puzzle Maker", "Settings that control the puzzle maker.", S_MAKER},
    {577, IK_SUB, ALL, "Grid Size", "Set the size of the screen grid and image output in pixels.", S_GRID_SIZE},
    {577, IK_SUB, ALL, "Preferences", "Set the size of the screen grid and image output in pixels.", S_PREFERENCES},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {88, IK_CHECK, ALL, "Don't Assign Solved Singles", "Leave an isolated (solved) candidate as a candidate, don't assign.", NO_SUB},
    {87, IK_CHECK, ALL, "Always Solve Singles", "Always solve the grid for naked/hidden singles. This is reset off when loading a new puzzle.", NO_SUB},
    {233, IK_CHECK, ALL, "Warn On Errors", "Warn about errors setting a value or removing candidates.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {239, IK_CHECK, ALL, "Show Puzzle Solution", "Show the current puzzle's solution in the right hand mini-grid.", NO_SUB},
    {201, IK_CHECK, ALL, "Show Row/Column Axis", "Show coordinate labels for the rows and columns.", NO_SUB},
    {11, IK_CHECK, ALL, "Show Image Symbols Legend", "Show righthand candidate legend, explains candidate color meanings.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {191, IK_CHECK, ALL, "Run the Visualizer", "Show graphical solution steps for some long analysis, puzzle generation etc. ", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {126, IK_NORMAL, ALL, "Default (nice) Settings", "Set this menu to default nice settings", NO_SUB},
};
// The level items are check items kept as one group by the option
// commands: a level made outside the menu (10 to 19, say) checks none of
// them, which a GTK radio group, always holding one choice, cannot show.
const menu_entry s_maker_items[] = {
    {107, IK_CHECK, ALL, "Level 0 - Very Easy", "Make a puzzle that can be solved with singles only.", NO_SUB},
    {108, IK_CHECK, ALL, "Level 1 - Easy", "Make a puzzle that can be solved a mazimum of 1 Truth.", NO_SUB},
    {109, IK_CHECK, ALL, "Level 2 - Medium", "Make a puzzle that can be solved a mazimum of 2 Truths.", NO_SUB},
    {110, IK_CHECK, ALL, "Level 3 - Hard", "Make a puzzle that can be solved a mazimum of 3 Truths.", NO_SUB},
    {111, IK_CHECK, ALL, "Level 4 - Very Hard", "Make a puzzle that can be solved a mazimum of 4 Truths.", NO_SUB},
    {112, IK_CHECK, ALL, "Level 5-6 - Extreme", "Make a puzzle that can be solved a mazimum of 5 Truths.", NO_SUB},
    {113, IK_CHECK, ALL, "Level 7-8 - Beyond Extreme", "Make a puzzle that can be solved a mazimum of 5-7 Truths.", NO_SUB},
    {114, IK_CHECK, ALL, "Level 9+ -  Armageddon", "Make a puzzle that can be solved a mazimum of 7-9 Truths.", NO_SUB},
    {115, IK_CHECK, ALL, "Make Harder and Harder", "Continue to evolve the puzzle to become harder, rarely goes beyond 11.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {116, IK_CHECK, ALL, "Make Symetrical Puzzles", "Add some interesting symetry to puzzles.", NO_SUB},
    {117, IK_CHECK, ALL, "Make Minimal Puzzles", "Make minimal puzzles with no removable clues. Doesn't apply to symmetrical puzzles.", NO_SUB},
};
const menu_entry s_grid_size_items[] = {
    {78, IK_RADIO, ALL, "Grid is 360 pixels", "Set the size of the screen grid to 320 pixels", NO_SUB},
    {79, IK_RADIO, ALL, "Grid is 396 pixels", "Set the size of the screen grid to 320 pixels", NO_SUB},
    {80, IK_RADIO, ALL, "Grid is 432 pixels", "Set the size of the screen grid to 320 pixels", NO_SUB},
    {81, IK_RADIO, ALL, "Grid is 504 pixels", "Set the size of the screen grid to 320 pixels", NO_SUB},
};
const menu_entry s_preferences_items[] = {
    {147, IK_CHECK, ALL, "Show Non-overlap Tracks", "Force non-overlapping set tracks in 2D.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {130, IK_NORMAL, ALL, "Set Custom Grid Color", "Select a custom color for the puzzle grid backgroud color.", NO_SUB},
    {196, IK_CHECK, ALL, "Use Custom Grid Color", "Use the  custom puzzle grid color.", NO_SUB},
    {46, IK_CHECK, ALL, "Freeze 3D on entry", "Show some extra graphical outputs during searches, i.e.,.", NO_SUB},
};
const menu_entry m_style_items[] = {
    {577, IK_SUB, ALL, "Styles for 3D", "Style Settings for 3D mode.", S_3D},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {134, IK_CHECK, ALL, "Hide Assigned Values ", "Hide all assigned values.", NO_SUB},
    {135, IK_CHECK, ALL, "Lite Assigned Values ", "Light colors for all assigned values.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {164, IK_CHECK, ALL, "Show All Eliminates", "Show eliminations for all logic paths in the edit buffer.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {197, IK_CHECK, ALL, "Show Cell Tiles", "Use high relief cells when in 2D mode.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {125, IK_NORMAL, ALL, "Default (nice) Styles", "Clear all of the aobe settings, no effect on logic.", NO_SUB},
};
const menu_entry s_3d_items[] = {
    {144, IK_RADIO, ALL, "3D Large Size", "Larger 3D dimensions.", NO_SUB},
    {145, IK_RADIO, ALL, "3D Normal Size", "Normal 3D dimensions.", NO_SUB},
    {146, IK_RADIO, ALL, "3D Small Size", "Smaller 3D dimensions.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {132, IK_CHECK, ALL, "Show Assigned Values in 3D", "Show all assigned values in 3D, if not hidden, default is don't show.", NO_SUB},
    {133, IK_CHECK, ALL, "Show Candidates in 3D", "Show all candidates in 3D, if not hidden, default is don't show.", NO_SUB},
    {142, IK_CHECK, ALL, "3D Back Wall", "Impose a solid colored floor in 3D.", NO_SUB},
};
const menu_entry m_help_items[] = {
    {3, IK_NORMAL, ALL, "Context Help", "Context help for the toolbar items.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {5, IK_NORMAL, ALL, "Getting Started", "HTML pages giving an overview of where to start with Kemra.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {4, IK_NORMAL, ALL, "Contents", "A list of all HTML Help Pages.", NO_SUB},
    {6, IK_NORMAL, ALL, "Help on Kemra", "HTML Pages that explain Kemra Functions, menu by menu HTML help pages.", NO_SUB},
    {9, IK_NORMAL, ALL, "Help on Sudoku", "A few pages to learn the basics of Sudoku (not a substitute for a good website).", NO_SUB},
    {7, IK_NORMAL, ALL, "Tutorials", "A list of current tutorials.", NO_SUB},
    {0, IK_SEP, ALL, "", "", NO_SUB},
    {204, IK_NORMAL, ALL, "About Kemra", "Creation and version information for Kemra.", NO_SUB},
};
// clang-format on

struct menu_def {
  const menu_entry* items;
  int count;
};

#define MENU_DEF(items) {items, static_cast<int>(sizeof(items) / sizeof(items[0]))}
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
    default: return -1;
  }
}

// The "Assume" menu that the simple interface keeps off the bar.
wxMenu* g_detached_assume = nullptr;

wxMenu* build_menu(menu_index which, bool full) {
  auto* menu = new wxMenu;
  const menu_def& def = menu_defs[which];
  for (int i = 0; i < def.count; ++i) {
    const menu_entry& e = def.items[i];
    if (e.level == FULL && !full) continue;
    switch (e.kind) {
      case IK_SEP:
        menu->AppendSeparator();
        break;
      case IK_SUB:
        menu->Append(new wxMenuItem(menu, e.id, e.label, e.help, wxITEM_NORMAL, build_menu(e.sub, full)));
        break;
      default: {
        const wxItemKind kind = e.kind == IK_CHECK ? wxITEM_CHECK : e.kind == IK_RADIO ? wxITEM_RADIO : wxITEM_NORMAL;
        auto* item = new wxMenuItem(menu, e.id, e.label, e.help, kind);
        const int icon = window_item_icon(e.id);
        if (icon >= 0 && menu_icon(icon).IsOk()) item->SetBitmap(menu_icon(icon));
        menu->Append(item);
        always_show_picture(item);
        break;
      }
    }
  }
  return menu;
}

bool simple_interface() { return g_interface_level.load() == 0; }

}  // namespace

const char* menu_title(int row, bool short_form) {
  if (row < 0 || row >= MENU_COUNT) return "";
  return short_form ? short_titles[row] : long_titles[row];
}

int menu_bar_position(int row) {
  if (row < 0 || row >= MENU_COUNT) return -1;
  if (!g_menu_bar || static_cast<int>(g_menu_bar->GetMenuCount()) >= MENU_COUNT) return row;
  if (row == MENU_ROW_ASSUME) return -1;
  return row > MENU_ROW_ASSUME ? row - 1 : row;
}

void release_detached_menus() {
  delete g_detached_assume;
  g_detached_assume = nullptr;
}

wxMenuBar* new_menu_bar() {
  const bool full = !simple_interface();
  auto* bar = new wxMenuBar;
  for (int row = 0; row < MENU_COUNT; ++row) bar->Append(build_menu(static_cast<menu_index>(row), full), long_titles[row]);
  return bar;
}

void adopt_menu_bar(wxMenuBar* bar, wxMenuBar* replaced) {
  g_menu_bar = bar;
  delete replaced;
  release_detached_menus();
  if (simple_interface()) g_detached_assume = bar->Remove(MENU_ROW_ASSUME);
  set_menu_titles((g_options & OPT_COMPACT) != 0);
}

void set_menu_titles(int short_form) {
  if (!g_menu_bar) return;
  const int count = static_cast<int>(g_menu_bar->GetMenuCount());
  const bool skip_assume = simple_interface() && count <= MENU_COUNT - 1;
  int pos = 0;
  for (int row = 0; row < MENU_COUNT && pos < count; ++row) {
    if (row == MENU_ROW_ASSUME && skip_assume) continue;
    g_menu_bar->SetMenuLabel(static_cast<size_t>(pos++), menu_title(row, short_form != 0));
  }
  shrinkable_menu_titles(g_menu_bar);
  g_menu_bar->Refresh();
}
