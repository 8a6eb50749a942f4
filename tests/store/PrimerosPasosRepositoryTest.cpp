// The first-steps guide's record: every step reads back, an old save has none, and a document
// that does not name a step is a failed read (which the guide takes as finished), never a step.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "store/PrimerosPasosRepository.h"
#include "store/StoreFaults.h"

namespace store_test {
namespace {

// Saves the guide's record through PrimerosPasosRepository and reads it back, both through the
// repository and as raw text. A read ends as found, absent or failed, while a save reports success
// as a bool. The tests cover the accepted steps, documents that must be rejected, and a write
// forced to fail.
class PrimerosPasosRepositoryTest : public OpenStoreTest {
 protected:
  PrimerosPasosRepository& guide = PrimerosPasosRepository::Instance();
};

TEST_F(PrimerosPasosRepositoryTest, NoRecordUntilTheFirstStepThenEachStepReadsBack) {
  EXPECT_TRUE(guide.TryGetPrimerosPasos().absent());
  for (int n = 1; n <= 10; ++n) {
    PrimerosPasos r;
    r.paso = static_cast<PrimerosPasos::Paso>(n);
    ASSERT_TRUE(guide.SavePrimerosPasos(r));
    const ReadResult<PrimerosPasos> back = guide.TryGetPrimerosPasos();
    ASSERT_TRUE(back.found()) << n;
    EXPECT_EQ(*back.record, r);
  }
  closeStore();
  RawStore raw(storeFile());
  EXPECT_EQ(raw.Doc("PrimerosPasos", "1"), R"({"Id":1,"Paso":10})");
  // All ten saves go to the same key, so one document remains and it holds the last step, 10.
  EXPECT_EQ(raw.Count("PrimerosPasos"), 1);
}

TEST_F(PrimerosPasosRepositoryTest, ADocumentWithoutAKnownStepIsAFailedRead) {
  // 0 and 11 lie just outside the accepted range of 1 to 10. The others have no step, a step given
  // as text, a missing closing brace, and the same key twice.
  for (const char* doc : {R"({"Id":1,"Paso":0})", R"({"Id":1,"Paso":11})", R"({"Id":1})", R"({"Id":1,"Paso":"Regar"})",
                          R"({"Id":1,"Paso":6)", R"({"Id":1,"Paso":6,"Paso":7})"}) {
    SCOPED_TRACE(doc);
    closeStore();
    {
      RawStore raw(storeFile());
      raw.Put("PrimerosPasos", "1", doc);
    }
    // Cleared for each document, so the single expected error belongs to the current one.
    log_.clear();
    EXPECT_TRUE(guide.TryGetPrimerosPasos().failed());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].rfind("Error al obtener los primeros pasos: ", 0), 0u) << errors()[0];
  }
}

TEST_F(PrimerosPasosRepositoryTest, AFailedWriteIsToldAndKeepsTheStoredStep) {
  PrimerosPasos regar;
  regar.paso = PrimerosPasos::Paso::Regar;
  ASSERT_TRUE(guide.SavePrimerosPasos(regar));
  store::StoreFaults::FailNext("PrimerosPasos.upsert");
  PrimerosPasos done;
  done.paso = PrimerosPasos::Paso::Terminado;
  EXPECT_FALSE(guide.SavePrimerosPasos(done));
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].rfind("Error al guardar los primeros pasos: ", 0), 0u) << errors()[0];
  EXPECT_EQ(guide.TryGetPrimerosPasos().record, regar);
}

}  // namespace
}  // namespace store_test
