#pragma once

#include "cli/command_support.h"

// "catalogo": the catalogue of ready-made closings. For players, the list of what it holds and
// one entry written on a bet's numbers as "Fechamento Pronto" puts it in the closing; for its
// makers, the commands that build, improve and check the entries of a catalogue folder
// (tools/make-catalogue runs them over the whole catalogue).
Command catalogueCommand();
