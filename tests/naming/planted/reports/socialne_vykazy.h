#pragma once

// An English unit in a file named in Slovak.
namespace tarix::reports {
void registerSocialStatements();
}
