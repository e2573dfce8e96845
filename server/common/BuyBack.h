#pragma once
// The daily purchases of a recoverable counter, which the counter records that the stand-in sends carry.

namespace nf::server {

class Server;

/// The purchases a day of the counter at a VIP level: the privilege of the counter's row in force at that level.
int dailyBuyLimit(const Server& server, int type, int vipLevel);
/// The value of a VIP privilege at a VIP level: the row of the greatest level at or below it; 0 below every row.
int vipBenefit(const Server& server, int benefit, int vipLevel);

}  // namespace nf::server
