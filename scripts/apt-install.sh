# apt_install WHO PACKAGE...: installs the packages that are missing, from Debian's
# archive. A fresh machine often has apt's lock held at boot (unattended upgrades), so
# every apt-get waits for it; a failed install shows apt's own output.
apt_install() {
  local who="$1"; shift
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "$who: installing ${missing[*]}" >&2
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  local apt=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  local log
  log="$(mktemp)"
  if ! "${apt[@]}" update -qq >"$log" 2>&1 ||
     ! "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >>"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "$who: apt-get could not install ${missing[*]}" >&2
    return 1
  fi
  rm -f "$log"
}
