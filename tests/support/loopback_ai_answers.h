#pragma once
#include "support/loopback_ai_provider.h"

namespace clinova::test {

// A model that answers POST <base>/chat/completions of an OpenAI-compatible provider with a reply
// of the strict shape, built from what it is sent:
// - when the question asks for a calculation ("calculate", "hesapla", "berechne") and a calculator
//   tool is offered, it proposes a run of the first tool with the "field=value" pairs the question
//   spells out (numbers as numbers, true/false as bools, other values as texts);
// - otherwise it quotes the first sentence of the first source, so that the citation verifies;
// - without sources it says that the content does not cover the question;
// - a query expansion gets the question's words as its one term.
AiProviderReply answerFromSources(const AiProviderRequest &request);

} // namespace clinova::test
