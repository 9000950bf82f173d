#pragma once
// Standalone Asio, header-only; the definition also comes from the build.
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio.hpp>
