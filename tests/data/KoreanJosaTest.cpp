#include <gtest/gtest.h>

#include "framework/core/KoreanJosa.h"

using Drovane::Josa;
using Drovane::KoreanJosa;

TEST(KoreanJosa, ChoosesTheFormByTheLetterInFront) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"철수(이/가)", "철수가"},
      {"민준(이/가)", "민준이"},
      {"사과(을/를)", "사과를"},
      {"서울(으/로)", "서울로"},  // ㄹ counts as a vowel only for (으/로)
      {"부산(으/로)", "부산으로"},
      {"바다(으/로)", "바다로"},
      {"서울(이/가)", "서울이"},
      {"3(이/가)", "3가"},
      {"abc(은/는)", "abc는"},
      {"(이/가)", "이"},
      {"친구(와/과) 책(와/과)", "친구와 책과"},
      {"민준(이여/여)", "민준(이여/여)"},  // not a marker
      {"철수(이/여)", "철수여"},
      {"밥(이랑/랑) 국(이면/면)", "밥이랑 국이면"},
      {"<color=red>민준</color>(이/가)", "<color=red>민준</color>이"},
      {"<b>철수</b>(은/는)", "<b>철수</b>는"},
      {"<b>(이/가)", "<b>가"},  // the tag opens the text: nothing to decide by
      {"이름 없음", "이름 없음"},
      {"(a)(이/가) ((을/를)", "(a)가 (를"},  // a parenthesis that opens no marker is text
      {"돌(으/로)(와/과)", "돌로와"},  // decided by the text as given, not the replaced form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(KoreanJosa::ReplaceJosa(c.in), c.out);
  }
}

TEST(KoreanJosa, MarkerAfterBracketLeavesWholeTextUnchanged) {
  const char* text = "민준(이/가) [0](을/를) 봤다";
  EXPECT_EQ(KoreanJosa::ReplaceJosa(text), text);
}

TEST(KoreanJosa, FinalConsonantTests) {
  EXPECT_TRUE(Josa::HasJong(U'민'));
  EXPECT_FALSE(Josa::HasJong(U'가'));
  EXPECT_TRUE(Josa::HasJong(U'울'));
  EXPECT_FALSE(Josa::HasJongExceptRieul(U'울'));
  EXPECT_TRUE(Josa::HasJongExceptRieul(U'산'));
  EXPECT_FALSE(Josa::HasJong(U'A'));
  EXPECT_FALSE(Josa::HasJong(0xD7A4));
}
