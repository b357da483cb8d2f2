// The byte layouts of the settings record and the per-puzzle settings block:
// records of random bytes go through a load and a save, and what is saved
// must stay the same, byte for byte, as the layouts were first written
// (the checksums below). A field moved, resized or dropped changes them.
#include "tests/files/file_fixture.h"

#include "model/le_bytes.h"

#include <random>

namespace {

u64 checksum(const bytes& data) {
  u64 h = 0xCBF29CE484222325ull;
  for (u8 b : data) h = (h ^ b) * 0x100000001B3ull;
  return h;
}

bytes random_bytes(u32 size, u32 seed) {
  std::mt19937 rng(seed);
  bytes data(size);
  for (u8& b : data) b = static_cast<u8>(rng());
  return data;
}

class RecordLayoutTest : public FileTest {};

TEST_F(RecordLayoutTest, SettingsRecordSavesAsItLoads) {
  const u64 want[] = {0x552737A11A2804C8ull, 0x8D0BDF6EE6F7A0F6ull, 0x9A7ABBF4A72AB136ull, 0x633124EC9E2C20B9ull};
  for (u32 seed = 1; seed <= 4; ++seed) {
    bytes image = random_bytes(SETTINGS_SIZE, seed);
    // Odd seeds as saved by the program, so that every field is trusted.
    if (seed % 2) put_u32(image.data() + SR_CONSTANT, SETTINGS_CONSTANT);
    image[SR_IMAGE_DIR + 40] = 0;
    settings_decode(image.data());
    bytes saved(SETTINGS_SIZE);
    settings_encode(saved.data());
    EXPECT_EQ(checksum(saved), want[seed - 1]) << "seed " << seed;
    bytes again(SETTINGS_SIZE);
    settings_decode(saved.data());
    settings_encode(again.data());
    EXPECT_EQ(again, saved) << "seed " << seed << ": a saved record loads as it was";
  }
}

TEST_F(RecordLayoutTest, PuzzleBlockSavesAsItLoads) {
  const u64 want[] = {0xA9F1F149FFC08D26ull, 0xB694F5B61F53C62Aull, 0x1074B65C41081381ull, 0xF4CAD60BBC251D76ull};
  for (u32 seed = 1; seed <= 4; ++seed) {
    bytes block = random_bytes(BLOCK_SIZE, 100 + seed);
    put_u32(block.data() + BLK_3D_FLAGS, 0x1234u + seed);
    block_read(block.data(), 0);
    bytes saved(BLOCK_SIZE);
    block_write(saved.data());
    EXPECT_EQ(checksum(saved), want[seed - 1]) << "seed " << seed;
    bytes again(BLOCK_SIZE);
    block_read(saved.data(), 0);
    block_write(again.data());
    EXPECT_EQ(again, saved) << "seed " << seed << ": a saved block loads as it was";
  }
}

}  // namespace
