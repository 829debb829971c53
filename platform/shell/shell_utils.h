#pragma once
// Files: delete (optionally into the desktop's trash), test attributes, copy in blocks.
// Outside programs are started by platform/shell/launcher.h.
//
// Names may use backslashes as separators, and existing files and folders are found
// without regard to case.
#include <QString>

namespace tarix::ShellUtils {

// Attribute bits for FileHasAttributes.
inline constexpr int kAttributeReadOnly = 0x01;  // the owner may not write it
inline constexpr int kAttributeHidden = 0x02;    // its name starts with '.'
inline constexpr int kAttributeSystemFile = 0x04;   // never set here
inline constexpr int kAttributeDirectory = 0x10; // a folder
inline constexpr int kAttributeArchive = 0x20;   // never set here

// Deletes a file or a whole folder with everything in it, without asking. With
// toRecycleBin it goes into the desktop's trash instead: the user's own trash in the data
// home (XDG_DATA_HOME, else ~/.local/share; made when missing), or for an item on another
// volume that volume's ".Trash-<uid>", each with its info file as the freedesktop.org trash
// has it. It is left where it is when no trash can take it, and `why` (when given) says in
// Slovak why: nothing is deleted for good that was meant to be recoverable, and nothing
// moves anywhere else. False when the name does not exist or the deletion failed (without
// the trash a folder may then be partly deleted, as with the shell). Refuses the root folder.
bool ShellDeleteFile(const QString &name, bool toRecycleBin, QString *why = nullptr);

// True when the file or folder exists and has all the given bits (kAttributeDirectory and the
// others above). A name that does not exist has no attributes: false.
bool FileHasAttributes(const QString &name, int bits);

// Copies source to destination in blocks of 8192 bytes. A destination that is an existing
// folder gets the source's file name appended. An existing destination file is replaced,
// but only once the whole copy has been written (a failure keeps it as it was and never
// leaves a truncated file).
// Throws shell::EFileOpenError ("Cannot open file %s", source), shell::EFileCreateError
// ("Cannot create file %s", destination), shell::EReadError / shell::EWriteError.
void CopyFileTo(const QString &source, const QString &destination);

} // namespace tarix::ShellUtils
