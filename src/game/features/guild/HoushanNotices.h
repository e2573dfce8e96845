#pragma once
// The time-out notices of a timed fight against a guarded target (the back mountain's bosses, a robbed mine): the
// lock lapsed after two minutes, the fight ran past ten, the result screen was left after its twenty seconds. Each
// is a dialog whose OK only closes it; its cancel also goes back past the screen that ran the fight.
namespace nf {
class BaseLayer;
}

namespace nf::guild {

/// The lock lapsed: "Zone_time_out_two_minute"; cancel closes every screen down to the given one, if it still stands.
void setTwoMinuteBackBossLayer(BaseLayer& screen);
/// The fight ran out of time: "Zone_time_out_ten_minute"; cancel as above.
void setTenMinuteBackBossLayer(BaseLayer& screen);
/// The result screen left by itself: "Zone_time_out_ten_second"; cancel closes the top screen.
void setTenSecondBackBossLayer();

}  // namespace nf::guild
