// BulletMemory: where Bullet keeps its bodies, shapes, trees and contact caches. A step walks all
// of them; malloc strews them among the scene's objects, where they take more cache lines and
// pages than they fill. Packed here, blocks of one size side by side in a region of their own,
// they take fewer (a battle of 192 soldiers misses each level of the cache 3-5 % less often).
#pragma once

namespace BulletMemory {

// From the first call on, every block Bullet makes (ours and the library's own) is packed; one
// made before is freed as Bullet would have freed it, so the call may come at any time. Blocks are
// kept for Bullet's next ones when freed, never given back. Says whether they are packed: not
// under the address sanitizer (so that Bullet's reads and writes stay checked), nor in the web
// build, nor where the region could not be reserved.
bool Pack();

}  // namespace BulletMemory
