# Sourced by the scripts that configure a build tree. New build trees use
# Ninja when it is installed: it schedules the build's steps more evenly than
# make on a small machine (an existing tree keeps the generator it was made with).
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then
    export CMAKE_GENERATOR=Ninja
fi
