#!/bin/sh
# Remakes the pictures of the main screens with the player's --screenshot option, each from a
# fresh data folder. A scenario brings the game to its screen; the shot follows its last line.
# Usage: docs/screenshots/make_screenshots.sh [path/to/menagerie]
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
exe=${1:-$root/build/app/menagerie}
shot() {  # name seconds [scenario]
    data=$(mktemp -d /tmp/menagerie-shot-XXXXXX)
    if [ -n "$3" ]; then set -- "$1" "$2" --scenario "$here/scenarios/$3.scn"; fi
    # Room for a portrait window too (the runner turns it to 720x1280).
    xvfb-run -a -s "-screen 0 1280x1400x24" "$exe" --content "$root/content" --data-dir "$data" \
        --screenshot "$here/$1.png" --at "$2" $3 $4 >/dev/null
    rm -rf "$data"
    echo "wrote docs/screenshots/$1.png"
}
shot consent 1
shot splash 0.1 splash
shot goat_menu 0.1 goat_menu
shot goat_showcase 0.1 goat_showcase
shot mission 0.1 mission
shot complete 0.1 complete
shot open_world 0.1 open_world
shot app_open_ad 0.1 app_open_ad
shot family_menu 0.1 family_menu
shot family_rating 0.1 family_rating
shot family_story 0.1 family_story
shot family_cutscene 0.1 family_cutscene
shot level_select 0.1 level_select
shot pause 0.1 pause
shot ramp 0.1 ramp
shot ramp_wreck 0.1 ramp_wreck
shot runner_start 0.1 runner_start
shot runner_gates 0.1 runner_gates
shot runner_boss 0.1 runner_boss
shot runner_win 0.1 runner_win
shot runner_shop 0.1 runner_shop
shot runner_not_enough 0.1 runner_not_enough
shot runner_coins 0.1 runner_coins
shot runner_chase 0.1 runner_chase
shot hunting_world 0.1 hunting_world
shot hunting_controls 0.1 hunting_controls
shot family_levels 0.1 family_levels
shot story_pause 0.1 story_pause
shot family_sheep_cutscene 0.1 family_sheep_cutscene
shot family_hunt_cutscene 0.1 family_hunt_cutscene
shot family_finale 0.1 family_finale
shot family_goal_count 0.1 family_goal_count
shot family_loss_reason 0.1 family_loss_reason
shot family_cross_promotion 0.1 family_cross_promotion
shot family_medium_rectangle 0.1 family_medium_rectangle
shot hunting_hit 0.1 hunting_hit
shot family_parents_cutscene 0.1 family_parents_cutscene
shot family_hunt_chase 0.1 family_hunt_chase
shot family_partner_heart 0.1 family_partner_heart
shot family_rhino_cutscene 0.1 family_rhino_cutscene
shot mission_dialog 0.1 mission_dialog
shot family_rhino_bar 0.1 family_rhino_bar
shot family_rhino_pause 0.1 family_rhino_pause
shot hunting_revive 0.1 hunting_revive
# The model gallery, page after page until the game says there is no such page.
page=1
while :; do
    data=$(mktemp -d /tmp/menagerie-shot-XXXXXX)
    if ! xvfb-run -a -s "-screen 0 1280x720x24" "$exe" --content "$root/content" --data-dir "$data" \
        --gallery-page "$page" --screenshot "$here/gallery_$page.png" --at 0.6 >/dev/null 2>&1; then
        rm -rf "$data"
        break
    fi
    rm -rf "$data"
    echo "wrote docs/screenshots/gallery_$page.png"
    page=$((page + 1))
done
