# make test  installs what a fresh machine lacks, builds, and runs every test
#            (all tests in the default build; the platform's, the engine's
#            parsers' and data model's, and the site program's tests again
#            under the address and undefined-behaviour sanitizers, and a
#            few test programs built with clang's undefined-behaviour
#            sanitizer, for the checks gcc lacks)
# make demo  builds and runs the furthest end-to-end road that exists; it
#            leaves the contour plot as PNG in build/default/demo
# make build builds the default preset only
# make install PREFIX=DIR  builds and installs the programs, libraries, add-on
#            headers, pkg-config files and share/ into DIR (relocatable)

PACKAGES := cmake ninja-build g++ googletest libgtest-dev libgmock-dev libbenchmark-dev ccache hershey-fonts-data \
            pkg-config libfreetype-dev libfontconfig-dev libpng-dev libcairo2-dev fonts-liberation fonts-dejavu-core \
            libx11-dev libxext-dev libxtst-dev xvfb poppler-utils ghostscript netpbm lld \
            clang-14 libclang-rt-14-dev
JOBS ?= $(shell nproc)
# Two tests a CPU: the display and batch tests spend much of their time
# waiting on the X server and on the programs they start, and one a CPU
# left a third of two CPUs idle.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
CTEST_FLAGS := --output-on-failure -j $(TEST_JOBS)
# Shared precompiled headers (ZYN_PCH in CMakeLists.txt) where ccache is off
# (CCACHE_DISABLE set, as on a machine without a cache): ccache cannot serve
# the compiles that use them, so a warm cache is worth more than they are.
CONFIGURE_FLAGS := -DZYN_PCH=$(if $(CCACHE_DISABLE),ON,OFF)

.PHONY: all deps build build-asan build-ubsan test demo install clean

all: build

deps:
	@tools/install-deps $(PACKAGES)

build: deps
	cmake --preset default $(CONFIGURE_FLAGS)
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan $(CONFIGURE_FLAGS)
	cmake --build --preset asan -j $(JOBS) --target asan_tests

build-ubsan: deps
	cmake --preset ubsan $(CONFIGURE_FLAGS)
	cmake --build --preset ubsan -j $(JOBS)

test: build build-asan build-ubsan
	ctest --preset default $(CTEST_FLAGS)
	ctest --preset asan $(CTEST_FLAGS)
	ctest --preset ubsan $(CTEST_FLAGS)

demo: build
	tools/demo build/default

PREFIX ?= /usr/local
install: build
	cmake --install build/default --prefix $(PREFIX)

clean:
	rm -rf build
