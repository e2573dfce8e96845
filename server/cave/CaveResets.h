#pragma once
// What other features ask of the north cave's daily reset: the buy-back of yesterday's resources offers an unused one
// and adds it to today's.

namespace nf::server {

class Call;

namespace cave {

/// Whether yesterday's reset went unspent: the account has reached the cave, and the last day it looked, before
/// today, ended with its reset left, or it did not look yesterday at all. False when today's look came first.
bool resetUnusedYesterday(Call& call);
/// Adds resets to today's; the caller commits.
void addResets(Call& call, int count);

}  // namespace cave
}  // namespace nf::server
