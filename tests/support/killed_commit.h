#pragma once
// A program killed in the middle of a commit over several folders, at the worst moment: its
// commit point. The child process runs `commit` and dies when SQLite is about to delete the
// commit's super-journal (the list of the folders' journals beside the session's main
// database), after every folder's file holds the new data and each folder's crash journal
// names the super-journal. Whoever opens a folder next decides from the super-journal alone
// whether the commit happened.
#include <functional>

namespace tarix::test {

// True when the child died at the commit point (not before it, and not after a commit that
// went through).
bool dieAtCommitPoint(const std::function<void()> &commit);

// The same for any moment of a commit: the child dies when SQLite is about to delete a file
// for which `diesAt` says so (the calls come in the order of the deletions).
bool dieWhenDeleting(const std::function<bool(const char *file)> &diesAt, const std::function<void()> &work);

} // namespace tarix::test
